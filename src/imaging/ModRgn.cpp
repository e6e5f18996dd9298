#include "imaging/ModRgn.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

#include "imaging/ImagingErrors.h"
#include "imaging/PictureBytesHeader.h"

namespace {

void putU16(uchar* at, quint32 v) {
    at[0] = uchar(v);
    at[1] = uchar(v >> 8);
}
void putU32(uchar* at, quint32 v) {
    putU16(at, v);
    putU16(at + 2, v >> 16);
}

// The 24-bit bitmap file Qt's writer makes of an opaque 32-bit image, byte for byte, made
// straight into a buffer of its final size: captures are large, and the writer's growing
// buffer would copy them several times over.
QByteArray bitmapFile24(const QImage& image) {
    constexpr int FileHeader = 14, InfoHeader = 40;
    const int width = image.width(), height = image.height();
    const qint64 rowBytes = (qint64(width) * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = rowBytes * height;
    QByteArray bytes(qsizetype(FileHeader + InfoHeader + pixelBytes), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    std::memset(out, 0, FileHeader + InfoHeader);
    out[0] = 'B';
    out[1] = 'M';
    putU32(out + 2, quint32(bytes.size()));
    putU32(out + 10, FileHeader + InfoHeader);
    uchar* info = out + FileHeader;
    putU32(info, InfoHeader);
    putU32(info + 4, quint32(width));
    putU32(info + 8, quint32(height));  // positive: rows stored bottom-up
    putU16(info + 12, 1);               // planes
    putU16(info + 14, 24);
    putU32(info + 20, quint32(pixelBytes));
    putU32(info + 24, quint32(image.dotsPerMeterX()));
    putU32(info + 28, quint32(image.dotsPerMeterY()));

    uchar* row = out + FileHeader + InfoHeader;
    for (int y = height - 1; y >= 0; --y, row += rowBytes) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = uchar(qBlue(in[x]));
            row[3 * x + 1] = uchar(qGreen(in[x]));
            row[3 * x + 2] = uchar(qRed(in[x]));
        }
        std::memset(row + 3 * qint64(width), 0, size_t(rowBytes - 3 * qint64(width)));
    }
    return bytes;
}

}  // namespace

namespace ModRgn {

QByteArray Picture2Array(const Picture& picture) {
    QByteArray bytes;
    if (picture.isNull()) return bytes;
    if (picture.kind() == Picture::Kind::Bitmap && picture.image().format() == QImage::Format_RGB32)
        return bitmapFile24(picture.image());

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
