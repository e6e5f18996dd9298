#include "app/GuideCommandLine.h"

#include <QFileInfo>
#include <cstdio>

#include "app/ExportMessages.h"
#include "app/OffscreenExportRun.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/GuideExporter.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

int writeGuide(const QString& tourFile, const QString& output) {
    TourFile::ReadResult read = TourFile::read(tourFile);
    if (!read.tour) {
        OffscreenExportRun::say(stderr, read.error);
        return 1;
    }
    OffscreenAnnotationRenderer renderer;
    const auto progress = [](int done, int total) {
        OffscreenExportRun::say(stderr, QStringLiteral("Étape %1 / %2").arg(done).arg(total));
        return true;
    };
    GuideExporter guide(*read.tour, renderer);
    if (guide.run({output, QFileInfo(tourFile).absoluteFilePath(), false}, progress) !=
        GuideExporter::Outcome::Done)
        return 1;
    OffscreenExportRun::say(stdout, output);
    return 0;
}

}  // namespace

int GuideCommandLine::run(int& argc, char** argv, const QStringList& arguments) {
    if (arguments.size() != 2 || arguments[0].startsWith(QLatin1String("--")) ||
        arguments[1].startsWith(QLatin1String("--"))) {
        OffscreenExportRun::say(
            stderr, QStringLiteral("Arguments incorrects pour --guide (voir pelorama --help)"));
        return 2;
    }
    if (!GuideExporter::formatOf(arguments[1])) {
        OffscreenExportRun::say(
            stderr, QStringLiteral("%1 : le guide s'écrit en PDF (.pdf), Markdown (.md) ou HTML "
                                   "(.html)")
                        .arg(arguments[1]));
        return 2;
    }
    return OffscreenExportRun::run(argc, argv, [&] {
        return writeGuide(arguments[0], QFileInfo(arguments[1]).absoluteFilePath());
    });
}
