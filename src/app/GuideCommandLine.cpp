#include "app/GuideCommandLine.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/ExportMessages.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportRefused.h"
#include "export/GuideExporter.h"
#include "frame/PeloramaError.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"
#include "storage/TourFile.h"

namespace {

void say(FILE* to, const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to);
    std::fflush(to);
}

int writeGuide(const QString& tourFile, const QString& output) {
    TourFile::ReadResult read = TourFile::read(tourFile);
    if (!read.tour) {
        say(stderr, read.error);
        return 1;
    }
    OffscreenAnnotationRenderer renderer;
    const auto progress = [](int done, int total) {
        say(stderr, QStringLiteral("Étape %1 / %2").arg(done).arg(total));
        return true;
    };
    GuideExporter guide(*read.tour, renderer);
    if (guide.run({output, QFileInfo(tourFile).absoluteFilePath(), false}, progress) !=
        GuideExporter::Outcome::Done)
        return 1;
    say(stdout, output);
    return 0;
}

}  // namespace

int GuideCommandLine::run(int& argc, char** argv, const QStringList& arguments) {
    if (arguments.size() != 2 || arguments[0].startsWith(QLatin1String("--")) ||
        arguments[1].startsWith(QLatin1String("--"))) {
        say(stderr, QStringLiteral("Arguments incorrects pour --guide (voir pelorama --help)"));
        return 2;
    }
    if (!GuideExporter::formatOf(arguments[1])) {
        say(stderr, QStringLiteral("%1 : le guide s'écrit en PDF (.pdf), Markdown (.md) ou HTML "
                                   "(.html)")
                        .arg(arguments[1]));
        return 2;
    }
    // The notes and balloons are drawn by the editor's controls, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    try {
        return writeGuide(arguments[0], QFileInfo(arguments[1]).absoluteFilePath());
    } catch (const ExportRefused& e) {
        say(stderr, e.description());
    } catch (const FileSystemError& e) {
        say(stderr, ExportMessages::systemFailure(e.description()));
    } catch (const PeloramaError& e) {
        say(stderr, e.description());
    } catch (const std::exception& e) {
        say(stderr, QString::fromLocal8Bit(e.what()));
    }
    return 1;
}
