#include "export/PngFile.h"

#include <QFile>
#include <QImageWriter>

#include "export/ExportFiles.h"
#include "frame/PeloramaError.h"

void PngFile::write(const QImage& image, const QString& path, int compression) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportFiles::fileError(file.error(), path);
    QImageWriter writer(&file, "png");
    // Qt's PNG writer takes the zlib level as a quality: 100 - 10 × level.
    writer.setQuality(100 - 10 * compression);
    if (!writer.write(image)) {
        if (file.error() != QFileDevice::NoError) throw ExportFiles::fileError(file.error(), path);
        throw PeloramaError(ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
                            QStringLiteral("Écriture de l'image impossible : ") + path);
    }
    if (!file.flush()) throw ExportFiles::fileError(file.error(), path);
}
