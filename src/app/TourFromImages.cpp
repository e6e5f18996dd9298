#include "app/TourFromImages.h"

#include <QImageReader>

#include "model/ImageImport.h"
#include "model/TourBuilder.h"

namespace {

bool readableFormat(const QByteArray& format) {
    return format == "png" || format == "bmp" || format == "jpeg";
}

QString unreadable(const QString& file) {
    return QStringLiteral("Image illisible (PNG, BMP ou JPEG attendu) : %1").arg(file);
}

// Checks every file's format and size from its header alone, so that a refused picture
// costs no decoding of the others. Empty when all are fit; otherwise why not.
QString checkSizes(const QStringList& files, QSize& size) {
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize found = reader.size();
        if (!readableFormat(reader.format().toLower()) || !found.isValid()) return unreadable(file);
        if (!size.isValid()) {
            if (found.width() < TourFromImages::MinSide ||
                found.height() < TourFromImages::MinSide ||
                found.width() > TourFromImages::MaxSide || found.height() > TourFromImages::MaxSide)
                return QStringLiteral(
                           "Taille d'image impossible pour un tour (%1 × %2 ; de %3 à %4 "
                           "pixels de côté) : %5")
                    .arg(found.width())
                    .arg(found.height())
                    .arg(TourFromImages::MinSide)
                    .arg(TourFromImages::MaxSide)
                    .arg(file);
            size = found;
        } else if (found != size) {
            return QStringLiteral(
                       "Taille différente de la première image (%1 × %2 au lieu de "
                       "%3 × %4) : %5")
                .arg(found.width())
                .arg(found.height())
                .arg(size.width())
                .arg(size.height())
                .arg(file);
        }
    }
    return {};
}

}  // namespace

TourFromImages::Result TourFromImages::build(const QStringList& files, const QString& name,
                                             int threads, const Progress& progress) {
    Result result;
    QSize size;
    if (result.error = checkSizes(files, size); !result.error.isEmpty()) return result;

    TourBuilder build;
    build.setMyName(name);
    build.setSizeX(qint16(size.width()));
    build.setSizeY(qint16(size.height()));
    Tour* tour = &build.tour();

    // The same preparing, storing and sharing of identical pictures as the editor's
    // import; every picture has the slides' size already.
    ImageImport::Settings settings = ImageImport::settingsFor(*tour, ImageFit::Mode::Centre);
    settings.threads = threads;
    ImageImport::Built built =
        ImageImport::command(*tour, ImageImport::prepare(files, settings, progress), QString());
    if (!built.unreadable.isEmpty()) {
        result.error = unreadable(built.unreadable.first());
        return result;
    }
    if (built.command) tour->run(std::move(built.command));
    // A new tour: nothing to undo.
    result.tour = build.finish();
    return result;
}
