#include "app/ExportCommandLine.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ExportMessages.h"
#include "app/ExportTourCommand.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "export/TourExporter.h"
#include "frame/PeloramaError.h"
#include "model/Tour.h"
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
    bool force = false;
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
        } else if (a == QLatin1String("--force")) {
            options.force = true;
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
                                                 : QFileInfo(options.out).absoluteFilePath();
    const QString baseName = QFileInfo(options.tour).completeBaseName();
    const QString templatePath = options.templatePath.isEmpty()
                                     ? TemplateSetting::read(ExportTourCommand::defaultTemplate())
                                     : QFileInfo(options.templatePath).absoluteFilePath();
    if (ExportFolder::state(folder) == ExportFolder::State::Unmarked && !options.force) {
        say(stderr, QStringLiteral("Le répertoire %1 existe déjà et ne provient pas d'une "
                                   "exportation : --force pour le remplacer.")
                        .arg(folder));
        return 1;
    }

    OffscreenAnnotationRenderer renderer;
    const auto progress = [](int done, int total) {
        say(stderr, QStringLiteral("Diapositive %1 / %2").arg(done).arg(total));
        return true;
    };
    switch (TourExporter(*read.tour, renderer).run({folder, baseName, templatePath}, progress)) {
        case TourExporter::Outcome::Done:
            say(stdout, folder + QLatin1Char('/') + baseName + QStringLiteral(".htm"));
            return 0;
        case TourExporter::Outcome::TemplateMissing:
            say(stderr, ExportMessages::templateMissing(templatePath));
            return 1;
        case TourExporter::Outcome::FolderNotReplaced:
            say(stderr, ExportMessages::folderNotReplaced());
            return 1;
        case TourExporter::Outcome::Interrupted:
            break;
    }
    return 1;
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
    } catch (const PeloramaError& e) {
        say(stderr, e.description());
    } catch (const std::exception& e) {
        say(stderr, QString::fromLocal8Bit(e.what()));
    }
    return 1;
}
