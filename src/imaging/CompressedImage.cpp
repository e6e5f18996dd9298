#include "imaging/CompressedImage.h"

#include <zlib.h>

#include <QtEndian>
#include <cstring>
#include <optional>
#include <vector>

#include "imaging/Deflate.h"
#include "imaging/ImagingErrors.h"
#include "imaging/Inflater.h"
#include "imaging/ModRgn.h"
#include "imaging/ZlibCompressor.h"

namespace {

// The bytes and the image a general decoder holds at once; the row-by-row path for
// captures holds the image alone.
constexpr qint64 MaxDecodingMemory = qint64(144) << 20;
// Formats whose header gives no size (JPEG) are told theirs by the decoder, which then
// holds up to a largest image besides these bytes.
constexpr qint64 MaxUnsizedBytes = qint64(16) << 20;

void require(bool condition) {
    if (!condition) throw ImagingErrors::invalidPicture();
}

// The header read from the first bytes, which `inflater` has given into `prefix`.
// `data` may hold only the start of the stream when `start` says so.
PictureBytesHeader readHeader(const CompressedImage& image, Inflater& inflater, QByteArray& prefix,
                              bool start = false) {
    require(image.originalSize > 0 && image.originalSize <= Picture::MaxBytes &&
            (start ? image.compressedSize >= image.data.size()
                   : image.compressedSize == image.data.size()));
    // A few hundred bytes hold the header of every picture we write; only others need more.
    const auto inflateTo = [&](qint64 length) {
        const qsizetype had = prefix.size();
        prefix.resize(qMin<qint64>(image.originalSize, length));
        require(inflater.fill(prefix.data() + had, prefix.size() - had));
    };
    inflateTo(PictureBytesHeader::ShortPrefixLength);
    PictureBytesHeader header;
    try {
        header = PictureBytesHeader::read(prefix, image.originalSize);
    } catch (const PeloramaError&) {
        if (prefix.size() == image.originalSize) throw;
        inflateTo(PictureBytesHeader::PrefixLength);
        header = PictureBytesHeader::read(prefix, image.originalSize);
    }
    if (const std::optional<qint64> announced = header.announcedLength())
        require(image.originalSize - *announced <= CompressedImage::MaxTrailingBytes);
    return header;
}

// One stored row of a 24-bit bitmap (blue, green, red) into `width` pixels. Read four
// bytes at a time, a pixel is its three bytes in the image's order already (little-endian);
// the last one is read byte by byte, so as not to read past the row.
void convertRow(const uchar* in, QRgb* out, qint64 width) {
    if (width <= 0) return;
    for (qint64 x = 0; x < width - 1; ++x, in += 3) {
        quint32 bgrx;
        std::memcpy(&bgrx, in, 4);
        out[x] = 0xFF000000u | (qFromLittleEndian(bgrx) & 0x00FFFFFFu);
    }
    out[width - 1] = 0xFF000000u | QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | in[0];
}

// The same into the image's row y.
void storeRow(const uchar* in, QImage& pixels, int y) {
    convertRow(in, reinterpret_cast<QRgb*>(pixels.scanLine(y)), pixels.width());
}

QImage emptyImageFor(const PictureBytesHeader& header) {
    QImage pixels(header.declaredSize(), QImage::Format_RGB32);
    require(!pixels.isNull());
    return pixels;
}

// A 24-bit uncompressed bitmap inflated by libdeflate straight into its image's memory,
// with no buffer of its own: a new one would have each of its pages given and cleared by
// the system at every slide shown. The stored bytes go at the end of the image; each row
// is converted into the image's row of the same rank from the top, which never reaches a
// row not yet read since a stored row is no longer than an image row (a row that reaches
// its own stored bytes is copied aside first); rows stored from the bottom are then
// swapped into place. Nothing when the bytes do not fit the image (a picture a few pixels
// wide, bytes after the rows) or libdeflate refuses them.
std::optional<Picture> inflateIntoImage(const CompressedImage& image,
                                        const PictureBytesHeader& header) {
    const PictureBytesHeader::PlainRows rows = *header.plainRows();
    QImage pixels = emptyImageFor(header);
    const qint64 width = pixels.width();
    const qint64 height = pixels.height();
    const qint64 lineBytes = pixels.bytesPerLine();
    const qint64 capacity = lineBytes * height;
    if (image.originalSize != rows.offset + height * rows.rowBytes ||
        image.originalSize > capacity || rows.rowBytes > lineBytes)
        return std::nullopt;
    uchar* const bits = pixels.bits();
    uchar* const stored = bits + (capacity - image.originalSize);
    if (!Deflate::zlibInflateExactlyInto(image.data, reinterpret_cast<char*>(stored),
                                         image.originalSize))
        return std::nullopt;
    std::vector<uchar> row(std::size_t(rows.rowBytes));
    for (qint64 y = 0; y < height; ++y) {
        const uchar* in = stored + rows.offset + y * rows.rowBytes;
        uchar* out = bits + y * lineBytes;
        // Only the last few rows reach their own stored bytes.
        if (out + lineBytes > in) {
            std::memcpy(row.data(), in, row.size());
            in = row.data();
        }
        convertRow(in, reinterpret_cast<QRgb*>(out), width);
    }
    if (!rows.topDown) {
        // Whole lines through memcpy: Qt's own mirroring in place took three times as long.
        std::vector<uchar> line(static_cast<std::size_t>(lineBytes));
        for (qint64 y = 0; y < height / 2; ++y) {
            uchar* top = bits + y * lineBytes;
            uchar* bottom = bits + (height - 1 - y) * lineBytes;
            std::memcpy(line.data(), top, line.size());
            std::memcpy(top, bottom, line.size());
            std::memcpy(bottom, line.data(), line.size());
        }
    }
    return Picture::bitmap(pixels);
}

// A 24-bit uncompressed bitmap from its whole bytes.
Picture rowsFromBytes(const QByteArray& bytes, const PictureBytesHeader& header) {
    const PictureBytesHeader::PlainRows rows = *header.plainRows();
    QImage pixels = emptyImageFor(header);
    const int height = pixels.height();
    // The header was checked against the length: every row is there.
    auto* in = reinterpret_cast<const uchar*>(bytes.constData()) + rows.offset;
    for (int i = 0; i < height; ++i, in += rows.rowBytes)
        storeRow(in, pixels, rows.topDown ? i : height - 1 - i);
    return Picture::bitmap(pixels);
}

// A 24-bit uncompressed bitmap, inflated row by row straight into the image.
Picture inflateRows(const CompressedImage& image, Inflater& inflater, const QByteArray& prefix,
                    const PictureBytesHeader& header) {
    const PictureBytesHeader::PlainRows rows = *header.plainRows();
    QImage pixels = emptyImageFor(header);
    const int height = pixels.height();
    // The first rows may lie among the bytes already inflated for the header.
    qint64 at = rows.offset;
    const auto take = [&](char* out, qint64 count) {
        if (at < prefix.size()) {
            const qint64 n = qMin(count, prefix.size() - at);
            std::memcpy(out, prefix.constData() + at, size_t(n));
            out += n;
            count -= n;
            at += n;
        }
        if (at < prefix.size() || count == 0) return;
        if (at > inflater.produced()) require(inflater.skip(at - inflater.produced()));
        require(inflater.fill(out, count));
        at += count;
    };
    QByteArray row(qsizetype(rows.rowBytes), Qt::Uninitialized);
    for (int i = 0; i < height; ++i) {
        take(row.data(), rows.rowBytes);
        storeRow(reinterpret_cast<const uchar*>(row.constData()), pixels,
                 rows.topDown ? i : height - 1 - i);
    }
    require(inflater.skip(image.originalSize - inflater.produced()) && inflater.atEnd());
    return Picture::bitmap(pixels);
}

qint64 pixelCount(QSize size) {
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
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

PictureBytesHeader CompressedImage::header() const {
    Inflater inflater(data);
    QByteArray prefix;
    return readHeader(*this, inflater, prefix);
}

PictureBytesHeader CompressedImage::headerFromStart() const {
    Inflater inflater(data);
    QByteArray prefix;
    return readHeader(*this, inflater, prefix, true);
}

Picture CompressedImage::toPicture() const {
    // Only the first bytes go through zlib's inflater, to check the header before any
    // memory is given to the picture; libdeflate then inflates the whole stream, and what
    // it refuses goes on through zlib, which has the last word.
    Inflater inflater(data);
    QByteArray bytes;
    const PictureBytesHeader header = readHeader(*this, inflater, bytes);
    const qint64 pixels = pixelCount(header.declaredSize());
    if (header.plainRows()) {
        if (std::optional<Picture> picture = inflateIntoImage(*this, header)) return *picture;
        // The whole bytes beside the image only when both fit what a decoder may hold;
        // a larger capture is inflated row by row into the image alone.
        if (originalSize + 4 * pixels <= MaxDecodingMemory)
            if (const std::optional<QByteArray> whole =
                    Deflate::zlibInflateExactly(data, originalSize))
                return rowsFromBytes(*whole, header);
        return inflateRows(*this, inflater, bytes, header);
    }

    // Everything else goes to the general decoder, with the image's bytes and nothing
    // after them; those must still be there, and nothing beyond.
    const qint64 length = header.announcedLength().value_or(originalSize);
    require(length + 4 * pixels <= MaxDecodingMemory &&
            (header.declaredSize().isValid() || length <= MaxUnsizedBytes));
    if (std::optional<QByteArray> whole = Deflate::zlibInflateExactly(data, originalSize)) {
        whole->truncate(qsizetype(length));
        return ModRgn::Array2Picture(*whole);
    }
    if (length > bytes.size()) {
        const qsizetype had = bytes.size();
        bytes.resize(qsizetype(length));
        require(inflater.fill(bytes.data() + had, length - had));
    }
    require(inflater.skip(originalSize - inflater.produced()) && inflater.atEnd());
    bytes.truncate(qsizetype(length));
    return ModRgn::Array2Picture(bytes);
}
