#include "app/MediaCommandLine.h"

#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/OffscreenExportRun.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/GifExporter.h"
#include "export/VideoExporter.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

// The tour, the output and the options after them, each option with its value.
struct MediaArguments {
    QString tour;
    QString output;
    QHash<QString, QString> options;

    static std::optional<MediaArguments> parse(const QStringList& arguments,
                                               const QStringList& allowed) {
        if (arguments.size() < 2 || arguments.size() % 2 != 0) return std::nullopt;
        MediaArguments parsed{arguments[0], arguments[1], {}};
        if (parsed.tour.startsWith(QLatin1String("--")) ||
            parsed.output.startsWith(QLatin1String("--")))
            return std::nullopt;
        for (int i = 2; i + 1 < arguments.size(); i += 2) {
            if (!allowed.contains(arguments[i]) || parsed.options.contains(arguments[i]))
                return std::nullopt;
            parsed.options.insert(arguments[i], arguments[i + 1]);
        }
        return parsed;
    }
};

int wrongArguments(const QString& option) {
    OffscreenExportRun::say(
        stderr, QStringLiteral("Arguments incorrects pour %1 (voir pelorama --help)").arg(option));
    return 2;
}

// Tells the percentage done each time it moves.
class PercentOnStderr {
  public:
    explicit PercentOnStderr(QString what) : m_what(std::move(what)) {}
    bool operator()(qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != m_last)
            OffscreenExportRun::say(stderr, QStringLiteral("%1 : %2 %").arg(m_what).arg(percent));
        m_last = percent;
        return true;
    }

  private:
    QString m_what;
    int m_last = -1;
};

// Reads the tour, then runs `work` on it with the editor's controls drawing off screen: the
// exit code.
int onTour(int& argc, char** argv, const QString& tourFile,
           const std::function<int(const Tour&, SlideAnnotationRenderer&)>& work) {
    return OffscreenExportRun::run(argc, argv, [&] {
        TourFile::ReadResult read = TourFile::read(tourFile);
        if (!read.tour) {
            OffscreenExportRun::say(stderr, read.error);
            return 1;
        }
        OffscreenAnnotationRenderer renderer;
        return work(*read.tour, renderer);
    });
}

}  // namespace

int MediaCommandLine::runVideo(int& argc, char** argv, const QStringList& arguments) {
    const auto parsed = MediaArguments::parse(arguments, {QStringLiteral("--fps")});
    if (!parsed) return wrongArguments(QStringLiteral("--video"));
    if (!VideoExporter::formatOf(parsed->output)) {
        OffscreenExportRun::say(
            stderr, QStringLiteral("%1 : la vidéo s'écrit en MP4 (.mp4) ou WebM (.webm)")
                        .arg(parsed->output));
        return 2;
    }
    VideoExporter::Request request;
    request.output = QFileInfo(parsed->output).absoluteFilePath();
    request.tourFile = QFileInfo(parsed->tour).absoluteFilePath();
    if (parsed->options.contains(QStringLiteral("--fps"))) {
        bool ok = false;
        request.fps = parsed->options.value(QStringLiteral("--fps")).toInt(&ok);
        if (!ok || request.fps < 1 || request.fps > VideoExporter::MaxFps) {
            OffscreenExportRun::say(
                stderr,
                QStringLiteral("--fps : de 1 à %1 images par seconde").arg(VideoExporter::MaxFps));
            return 2;
        }
    }
    return onTour(argc, argv, parsed->tour,
                  [&](const Tour& tour, SlideAnnotationRenderer& renderer) {
                      PercentOnStderr progress(QStringLiteral("Vidéo"));
                      if (VideoExporter(tour, renderer).run(request, std::ref(progress)) !=
                          VideoExporter::Outcome::Done)
                          return 1;
                      OffscreenExportRun::say(stdout, request.output);
                      return 0;
                  });
}

int MediaCommandLine::runGif(int& argc, char** argv, const QStringList& arguments) {
    const auto parsed =
        MediaArguments::parse(arguments, {QStringLiteral("--width"), QStringLiteral("--max-size")});
    if (!parsed) return wrongArguments(QStringLiteral("--gif"));
    if (!GifExporter::isGifName(parsed->output)) {
        OffscreenExportRun::say(
            stderr,
            QStringLiteral("%1 : le GIF animé s'écrit dans un fichier .gif").arg(parsed->output));
        return 2;
    }
    GifExporter::Request request;
    request.output = QFileInfo(parsed->output).absoluteFilePath();
    request.tourFile = QFileInfo(parsed->tour).absoluteFilePath();
    if (parsed->options.contains(QStringLiteral("--width"))) {
        bool ok = false;
        request.width = parsed->options.value(QStringLiteral("--width")).toInt(&ok);
        if (!ok || request.width < GifExporter::MinWidth || request.width > GifExporter::MaxWidth) {
            OffscreenExportRun::say(stderr, QStringLiteral("--width : de %1 à %2 pixels")
                                                .arg(GifExporter::MinWidth)
                                                .arg(GifExporter::MaxWidth));
            return 2;
        }
    }
    if (parsed->options.contains(QStringLiteral("--max-size"))) {
        const auto bytes =
            GifExporter::parseSize(parsed->options.value(QStringLiteral("--max-size")));
        if (!bytes) {
            OffscreenExportRun::say(
                stderr, QStringLiteral("--max-size : une taille comme 10M, 800k ou 2000000"));
            return 2;
        }
        request.maxBytes = *bytes;
    }
    return onTour(
        argc, argv, parsed->tour, [&](const Tour& tour, SlideAnnotationRenderer& renderer) {
            PercentOnStderr progress(QStringLiteral("GIF"));
            const GifExporter::Written written =
                GifExporter(tour, renderer).run(request, std::ref(progress));
            if (written.outcome != GifExporter::Outcome::Done) return 1;
            OffscreenExportRun::say(stderr, QStringLiteral("%1 × %2 pixels, %3 images par seconde, "
                                                           "%4 octets")
                                                .arg(written.size.width())
                                                .arg(written.size.height())
                                                .arg(written.fps)
                                                .arg(written.bytes));
            OffscreenExportRun::say(stdout, request.output);
            return 0;
        });
}
