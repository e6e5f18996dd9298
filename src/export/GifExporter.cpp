#include "export/GifExporter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "export/AsideFile.h"
#include "export/ExportFiles.h"
#include "export/ExportRefused.h"
#include "export/GifAnimationWriter.h"
#include "export/OutputFileCheck.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "export/TourFrames.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

ExportRefused refused(const QString& line) {
    return ExportRefused(ExportRefused::Kind::Folder, line);
}

// "10,0 Mo", "800 ko", "193 octets".
QString sizeText(qint64 bytes) {
    const QLocale french(QLocale::French);
    if (bytes >= 1024 * 1024)
        return french.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
    if (bytes >= 1024) return french.toString(bytes / 1024) + QStringLiteral(" ko");
    return french.toString(bytes) + QStringLiteral(" octets");
}

}  // namespace

GifExporter::GifExporter(const Tour& tour, SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_renderer(renderer) {}

QByteArray GifExporter::signature() {
    return QByteArrayLiteral("Pelorama");
}

bool GifExporter::isGifName(const QString& output) {
    const QFileInfo info(output);
    return !info.completeBaseName().isEmpty() && info.suffix().toLower() == QLatin1String("gif");
}

bool GifExporter::isOwnGif(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    if (!isGifName(path) || info.isSymLink() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The comment comes right after the header, before any picture.
    const QByteArray start = file.read(1024);
    return start.startsWith("GIF89a") &&
           start.contains(QByteArray("\x21\xFE") + char(signature().size()) + signature());
}

std::optional<qint64> GifExporter::parseSize(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,12})\\s*([kKmMgG]?)[oOB]?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    qint64 bytes = match.captured(1).toLongLong();
    const QChar unit = match.captured(2).isEmpty() ? QChar() : match.captured(2)[0].toLower();
    if (unit == QLatin1Char('k')) bytes *= 1024;
    if (unit == QLatin1Char('m')) bytes *= 1024 * 1024;
    if (unit == QLatin1Char('g')) bytes *= 1024 * 1024 * 1024;
    if (bytes <= 0) return std::nullopt;
    return bytes;
}

std::optional<qint64> GifExporter::writeOnce(QIODevice& out, const PlaybackTimeline& timeline,
                                             int fps, QSize size, const Progress& progress) {
    const TourFrames frames(timeline, fps);
    PlaybackFrameRenderer renderer(m_tour, timeline, m_renderer);
    GifAnimationWriter writer(out, size, signature());
    const bool scaled = size != QSize(m_tour.SizeX(), m_tour.SizeY());
    const qint64 total = frames.count();
    // Frames showing the same moment are drawn once, lasting as long as all of them.
    std::optional<PlaybackMoment> shown;
    QImage picture;
    qint64 since = 0;
    const auto flush = [&](qint64 until) {
        if (shown) writer.add(picture, until - since);
        since = until;
    };
    for (qint64 i = 0; i < total; ++i) {
        const PlaybackMoment moment = frames.momentOf(i);
        if (shown && *shown == moment) continue;
        flush(frames.timeOf(i));
        picture = renderer.render(moment);
        if (scaled) picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown = moment;
        if (progress && !progress(i + 1, total)) return std::nullopt;
    }
    // The last frame lasts to the tour's end.
    flush(std::max(timeline.duration(), since + 1));
    writer.finish();
    if (progress && !progress(total, total)) return std::nullopt;
    return writer.bytesWritten();
}

GifExporter::Written GifExporter::run(const Request& request, const Progress& progress) {
    Trace trace(request.output);
    if (!isGifName(request.output))
        throw refused(
            QStringLiteral("%1 : le GIF animé s'écrit dans un fichier .gif").arg(request.output));
    const QSize tourSize(m_tour.SizeX(), m_tour.SizeY());
    if (request.width != 0 && (request.width < MinWidth || request.width > MaxWidth))
        throw refused(
            QStringLiteral("La largeur du GIF va de %1 à %2 pixels").arg(MinWidth).arg(MaxWidth));
    const PlaybackTimeline timeline(m_tour);
    timeline.requireScenes();
    OutputFileCheck::check(request.output,
                           {request.tourFile, request.replaceExisting, &GifExporter::isOwnGif,
                            QStringLiteral("un GIF animé de Pelorama")});
    const auto sizeFor = [&](int width) {
        width = std::clamp(width, 1, tourSize.width());
        return QSize(
            width,
            std::max(1, int(std::lround(double(tourSize.height()) * width / tourSize.width()))));
    };

    ExportFiles::makeFolder(QFileInfo(request.output).absolutePath());
    AsideFile aside(request.output);
    Written written;
    written.size = sizeFor(request.width > 0 ? request.width : tourSize.width());
    for (;;) {
        QFile& file = aside.file();
        if (!file.seek(0) || !file.resize(0)) throw FileSystemError(EIO, request.output);
        std::optional<qint64> bytes;
        try {
            bytes = writeOnce(file, timeline, written.fps, written.size, progress);
        } catch (const FileSystemError& failure) {
            // Everything written goes into the one file: the author knows it by its own
            // name, not the hidden one being written.
            throw FileSystemError(failure.errnum(), request.output);
        }
        if (!bytes) return {Outcome::Interrupted, written.fps, written.size, 0};
        written.bytes = *bytes;
        if (request.maxBytes <= 0 || *bytes <= request.maxBytes) break;
        // Over the limit: fewer frames first, then a narrower picture, as much narrower as
        // the size says (the bytes follow the area).
        if (written.fps > LimitedFps) {
            written.fps = LimitedFps;
            continue;
        }
        const double shrink = std::sqrt(double(request.maxBytes) / double(*bytes)) * 0.95;
        const int width =
            std::min(written.size.width() - 1, int(std::floor(written.size.width() * shrink)));
        if (written.size.width() <= MinWidth)
            throw refused(QStringLiteral("Le GIF animé ne tient pas dans %1, même à %2 images par "
                                         "seconde et %3 pixels de large (%4) : il n'a pas été "
                                         "écrit")
                              .arg(sizeText(request.maxBytes))
                              .arg(written.fps)
                              .arg(written.size.width())
                              .arg(sizeText(*bytes)));
        written.size = sizeFor(std::max(width, MinWidth));
    }
    aside.commit();
    return written;
}
