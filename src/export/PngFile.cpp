#include "export/PngFile.h"

#include "export/ExportFiles.h"
#include "frame/PeloramaError.h"
#include "imaging/PngEncoder.h"

namespace {

constexpr bool qualitiesGiveTheirLevels() {
    for (int level = 0; level <= 9; ++level)
        if ((100 - PngFile::qualityFor(level)) * 9 / 91 != level) return false;
    return true;
}
static_assert(qualitiesGiveTheirLevels());

}  // namespace

void PngFile::write(const QImage& image, const QString& path, int compression) {
    // Encoded in memory, so that a full disk is told by the file write with its reason.
    QByteArray bytes;
    try {
        bytes = PngEncoder::encode(image, compression);
    } catch (const PeloramaError& e) {
        throw PeloramaError(
            ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
            QStringLiteral("Codage PNG impossible (%1) : %2").arg(e.description(), path));
    }
    ExportFiles::write(path, bytes);
}
