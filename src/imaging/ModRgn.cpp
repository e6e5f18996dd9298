#include "imaging/ModRgn.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "imaging/ImagingErrors.h"
#include "imaging/PictureBytesHeader.h"

namespace ModRgn {

QByteArray Picture2Array(const Picture& picture) {
    QByteArray bytes;
    if (picture.isNull()) return bytes;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, picture.kind() == Picture::Kind::Icon ? "ico" : "bmp");
    if (!writer.write(picture.image())) throw ImagingErrors::invalidPicture();
    return bytes;
}

Picture Array2Picture(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};

    const PictureBytesHeader header = PictureBytesHeader::read(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, header.format());
    reader.setDecideFormatFromContent(false);
    // The decoder's own idea of the size, for the formats whose header we do not read.
    const QSize size = reader.size();
    if (size.isValid() && !Picture::fitsLimits(size.width(), size.height()))
        throw ImagingErrors::invalidPicture();

    QImage image;
    if (!reader.read(&image)) throw ImagingErrors::invalidPicture();
    if (header.kind() == Picture::Kind::Icon) return Picture::icon(image, header.hotSpot());
    return Picture::bitmap(image);
}

Picture IconToPicture(const QImage& cursorImage, QPoint hotSpot) {
    if (cursorImage.isNull()) return {};
    return Picture::icon(cursorImage.convertToFormat(QImage::Format_ARGB32), hotSpot);
}

}  // namespace ModRgn
