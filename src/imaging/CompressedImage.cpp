#include "imaging/CompressedImage.h"

#include <zlib.h>

#include <QScopeGuard>
#include <QtEndian>
#include <optional>

#include "imaging/ImagingErrors.h"
#include "imaging/ModRgn.h"
#include "imaging/ZlibCompressor.h"

namespace {

constexpr int BitmapHeaderSize = 14 + 40;  // file header, then the usual info header

// Captures are kept as 24-bit bottom-up bitmaps with nothing between header and pixels.
// Those are inflated row by row straight into the picture, which spares the whole
// intermediate array and the generic decoder. Anything else, and any stream that does not
// end exactly after the last row, is left to the general path, which also reports what
// is wrong with it.
std::optional<Picture> inflatePlainBitmap(const QByteArray& data, qint32 originalSize) {
    // Deflate expands its input about 1032 times at most: a picture the data cannot fill
    // is not worth allocating.
    if (originalSize <= BitmapHeaderSize || data.isEmpty() ||
        qint64(originalSize) > qint64(data.size()) * 1040 + 1024)
        return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    const auto end = qScopeGuard([&] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    // Exactly `count` bytes, or false.
    const auto fill = [&z](uchar* out, uInt count) {
        z.next_out = out;
        z.avail_out = count;
        while (z.avail_out > 0) {
            const int status = inflate(&z, Z_NO_FLUSH);
            if (status == Z_STREAM_END) return z.avail_out == 0;
            if (status != Z_OK) return false;
        }
        return true;
    };

    uchar header[BitmapHeaderSize];
    if (!fill(header, BitmapHeaderSize)) return std::nullopt;
    const qint32 width = qFromLittleEndian<qint32>(header + 18);
    const qint32 height = qFromLittleEndian<qint32>(header + 22);
    if (header[0] != 'B' || header[1] != 'M' ||
        qFromLittleEndian<quint32>(header + 10) != BitmapHeaderSize ||
        qFromLittleEndian<quint32>(header + 14) != 40 ||
        qFromLittleEndian<quint16>(header + 26) != 1 ||
        qFromLittleEndian<quint16>(header + 28) != 24 ||
        qFromLittleEndian<quint32>(header + 30) != 0 || width <= 0 || height <= 0 ||
        !Picture::fitsLimits(width, height))
        return std::nullopt;
    const qint64 rowBytes = (qint64(width) * 24 + 31) / 32 * 4;
    if (BitmapHeaderSize + rowBytes * height != originalSize) return std::nullopt;

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    QByteArray row(qsizetype(rowBytes), Qt::Uninitialized);
    auto* in = reinterpret_cast<uchar*>(row.data());
    for (int y = height - 1; y >= 0; --y) {
        if (!fill(in, uInt(rowBytes))) return std::nullopt;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
    uchar beyond;
    z.next_out = &beyond;
    z.avail_out = 1;
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.avail_out != 1) return std::nullopt;
    return Picture::bitmap(image);
}

}  // namespace

CompressedImage CompressedImage::fromPicture(const Picture& picture) {
    CompressedImage image;
    image.data = ModRgn::Picture2Array(picture);
    ZlibCompressor compressor;
    const qint32 status = compressor.CompressData(image.data);
    if (status == Z_MEM_ERROR) throw ImagingErrors::outOfMemory();
    if (status != Z_OK) throw ImagingErrors::invalidCall();
    image.compressedSize = compressor.CompressedSize();
    image.originalSize = compressor.OriginalSize();
    return image;
}

Picture CompressedImage::toPicture() const {
    if (std::optional<Picture> picture = inflatePlainBitmap(data, originalSize)) return *picture;
    QByteArray bytes = data;
    ZlibCompressor compressor;
    // Damaged data would otherwise reach the decoder as a partial picture.
    if (compressor.DecompressData(bytes, originalSize) != Z_OK)
        throw ImagingErrors::invalidPicture();
    return ModRgn::Array2Picture(bytes);
}
