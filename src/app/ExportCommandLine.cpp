#include "app/ExportCommandLine.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ExportMessages.h"
#include "app/ExportTourAction.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "export/TemplateSetting.h"
#include "export/TourExporter.h"
#include "frame/PeloramaError.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"
#include "storage/TourFile.h"

namespace {

void say(FILE* to, QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to);
    std::fflush(to);
}

struct Options {
    QString tour;
    QString templatePath;
    QString out;
};

std::optional<Options> parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--template") && hasValue) {
            options.templatePath = arguments[++i];
        } else if (a == QLatin1String("--out") && hasValue) {
            options.out = arguments[++i];
        } else if (!a.startsWith(QLatin1String("--")) && options.tour.isEmpty()) {
            options.tour = a;
        } else {
            return std::nullopt;
        }
    }
    if (options.tour.isEmpty()) return std::nullopt;
    return options;
}

int exportTour(const Options& options) {
    TourFile::ReadResult read = TourFile::read(options.tour);
    if (!read.tour) {
        say(stderr, read.error);
        return 1;
    }
    const QString folder = options.out.isEmpty() ? ExportFolder::forTour(options.tour)
                                                 : ExportFolder::cleanPath(options.out);
    const QString baseName = QFileInfo(options.tour).completeBaseName();
    const QString templatePath = options.templatePath.isEmpty()
                                     ? TemplateSetting::read(ExportTourAction::defaultTemplate())
                                     : QFileInfo(options.templatePath).absoluteFilePath();
    OffscreenAnnotationRenderer renderer;
    const auto progress = [](int done, int total) {
        say(stderr, QStringLiteral("Diapositive %1 / %2").arg(done).arg(total));
        return true;
    };
    TourExporter exporter(*read.tour, renderer);
    const TourExporter::Outcome outcome = exporter.run(
        {folder, baseName, templatePath, QFileInfo(options.tour).absoluteFilePath()}, progress);
    if (!exporter.skippedCompanions().isEmpty())
        say(stderr, ExportMessages::skippedCompanions(exporter.skippedCompanions()));
    if (outcome != TourExporter::Outcome::Done) return 1;
    say(stdout, folder + QLatin1Char('/') + baseName + QStringLiteral(".htm"));
    return 0;
}

}  // namespace

int ExportCommandLine::run(int& argc, char** argv, const QStringList& arguments) {
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        say(stderr, QStringLiteral("Arguments incorrects pour --export (voir pelorama --help)"));
        return 2;
    }
    // The notes and balloons are drawn by the editor's controls, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    try {
        return exportTour(*options);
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
