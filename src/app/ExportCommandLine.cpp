#include "app/ExportCommandLine.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ExportMessages.h"
#include "app/ExportTourAction.h"
#include "app/OffscreenExportRun.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "export/TourExporter.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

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
        OffscreenExportRun::say(stderr, read.error);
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
        OffscreenExportRun::say(stderr, QStringLiteral("Diapositive %1 / %2").arg(done).arg(total));
        return true;
    };
    TourExporter exporter(*read.tour, renderer);
    const TourExporter::Outcome outcome = exporter.run(
        {folder, baseName, templatePath, QFileInfo(options.tour).absoluteFilePath()}, progress);
    if (!exporter.skippedCompanions().isEmpty())
        OffscreenExportRun::say(stderr,
                                ExportMessages::skippedCompanions(exporter.skippedCompanions()));
    if (outcome != TourExporter::Outcome::Done) return 1;
    OffscreenExportRun::say(stdout, folder + QLatin1Char('/') + baseName + QStringLiteral(".htm"));
    return 0;
}

}  // namespace

int ExportCommandLine::run(int& argc, char** argv, const QStringList& arguments) {
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        OffscreenExportRun::say(
            stderr, QStringLiteral("Arguments incorrects pour --export (voir pelorama --help)"));
        return 2;
    }
    return OffscreenExportRun::run(argc, argv, [&] { return exportTour(*options); });
}
