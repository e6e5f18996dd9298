#include "export/PngFile.h"

#include <QFile>
#include <QImageWriter>

#include "export/ExportFiles.h"
#include "frame/PeloramaError.h"

namespace {

constexpr bool qualitiesGiveTheirLevels() {
    for (int level = 0; level <= 9; ++level)
        if ((100 - PngFile::qualityFor(level)) * 9 / 91 != level) return false;
    return true;
}
static_assert(qualitiesGiveTheirLevels());

}  // namespace

void PngFile::write(const QImage& image, const QString& path, int compression) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportFiles::fileError(file.error(), path);
    QImageWriter writer(&file, "png");
    writer.setQuality(qualityFor(compression));
    if (!writer.write(image)) {
        if (file.error() != QFileDevice::NoError) throw ExportFiles::fileError(file.error(), path);
        throw PeloramaError(ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
                            QStringLiteral("Écriture de l'image impossible : ") + path);
    }
    if (!file.flush()) throw ExportFiles::fileError(file.error(), path);
}
