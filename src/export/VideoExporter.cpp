#include "export/VideoExporter.h"

#include <QFileInfo>
#include <memory>
#include <vector>

#include "export/AsideFile.h"
#include "export/ExportFiles.h"
#include "export/ExportRefused.h"
#include "export/OutputFileCheck.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "export/TourFrames.h"
#include "export/VideoEncoder.h"
#include "frame/Trace.h"
#include "model/Tour.h"

VideoExporter::VideoExporter(const Tour& tour, SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_renderer(renderer) {}

std::optional<VideoExporter::Format> VideoExporter::formatOf(const QString& output) {
    const QFileInfo info(output);
    if (info.completeBaseName().isEmpty()) return std::nullopt;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("mp4")) return Format::Mp4;
    if (suffix == QLatin1String("webm")) return Format::WebM;
    return std::nullopt;
}

QSize VideoExporter::frameSize(const Tour& tour) {
    const auto even = [](int n) { return std::max(2, n + (n & 1)); };
    return QSize(even(tour.SizeX()), even(tour.SizeY()));
}

QString VideoExporter::signature() {
    return QStringLiteral("Pelorama");
}

bool VideoExporter::isOwnVideo(const QString& path) {
    const QFileInfo info(path);
    return formatOf(path) && info.isFile() && !info.isSymLink() &&
           VideoEncoder::commentOf(path) == signature();
}

VideoExporter::Outcome VideoExporter::run(const Request& request, const Progress& progress) {
    Trace trace(request.output);
    const std::optional<Format> format = formatOf(request.output);
    if (!format)
        throw ExportRefused(ExportRefused::Kind::Folder,
                            QStringLiteral("%1 : la vidéo s'écrit en MP4 (.mp4) ou WebM (.webm)")
                                .arg(request.output));
    if (request.fps < 1 || request.fps > MaxFps)
        throw ExportRefused(
            ExportRefused::Kind::Folder,
            QStringLiteral("La vidéo se fait de 1 à %1 images par seconde").arg(MaxFps));
    const PlaybackTimeline timeline(m_tour);
    timeline.requireScenes();
    OutputFileCheck::check(request.output,
                           {request.tourFile, request.replaceExisting, &VideoExporter::isOwnVideo,
                            QStringLiteral("une vidéo de Pelorama")});

    const TourFrames frames(timeline, request.fps);

    ExportFiles::makeFolder(QFileInfo(request.output).absolutePath());
    AsideFile aside(request.output);
    VideoEncoder::Settings settings;
    settings.codec = *format == Format::Mp4 ? VideoEncoder::Codec::H264 : VideoEncoder::Codec::Vp9;
    settings.size = frameSize(m_tour);
    settings.fps = request.fps;
    settings.threads = request.threads;
    settings.comment = signature();
    const qint64 total = frames.count();
    VideoEncoder encoder(aside.file().handle(), aside.path(), request.output, settings, total);

    // Each lane draws its own frames in order, from its own place in the tour.
    struct Lane {
        std::unique_ptr<PlaybackFrameRenderer> renderer;
        std::optional<PlaybackMoment> shown;
    };
    std::vector<Lane> lanes(std::size_t(encoder.lanes()));
    for (Lane& lane : lanes)
        lane.renderer = std::make_unique<PlaybackFrameRenderer>(m_tour, timeline, m_renderer);
    // Often enough to move a progress bar smoothly, seldom enough to cost nothing.
    const qint64 reportEvery = std::max<qint64>(1, request.fps / 3);
    for (qint64 done = 1;; ++done) {
        const int index = encoder.readyLane();
        if (index < 0) break;
        Lane& lane = lanes[std::size_t(index)];
        const PlaybackMoment moment = frames.momentOf(encoder.nextFrame(index));
        if (lane.shown && *lane.shown == moment) {
            encoder.repeat(index);
        } else {
            encoder.add(index, lane.renderer->render(moment));
            lane.shown = moment;
        }
        if (progress && (done % reportEvery == 0 || done == total) && !progress(done, total))
            return Outcome::Interrupted;
    }
    encoder.finish();
    aside.commit();
    return Outcome::Done;
}
