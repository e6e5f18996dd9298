#include "imaging/PictureBytesHeader.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/ImagingErrors.h"

namespace {

constexpr qint64 FileHeaderSize = 14;  // "BM", file size, reserved, offset of the pixels
constexpr qint64 IconDirSize = 6;
constexpr qint64 IconEntrySize = 16;
constexpr qint64 InfoHeaderSize = 40;
constexpr int LargestIcon = 256;

// Little-endian readers that never look past the end: callers check the length first,
// these only assert it.
quint8 byteAt(QByteArrayView b, qint64 at) {
    Q_ASSERT(at < b.size());
    return quint8(b.at(at));
}
quint16 u16(QByteArrayView b, qint64 at) {
    return quint16(byteAt(b, at) | byteAt(b, at + 1) << 8);
}
quint32 u32(QByteArrayView b, qint64 at) {
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}
quint32 u32BigEndian(QByteArrayView b, qint64 at) {
    return quint32(byteAt(b, at)) << 24 | quint32(byteAt(b, at + 1)) << 16 |
           quint32(byteAt(b, at + 2)) << 8 | byteAt(b, at + 3);
}
qint32 i32(QByteArrayView b, qint64 at) {
    return qint32(u32(b, at));
}

void require(bool condition) {
    if (!condition) throw ImagingErrors::invalidPicture();
}

}  // namespace

PictureBytesHeader PictureBytesHeader::read(QByteArrayView prefix, qint64 totalLength) {
    require(prefix.size() <= totalLength);
    if (prefix.startsWith("BM")) return readBitmap(prefix, totalLength);
    if (prefix.startsWith(QByteArrayView("\0\0\1\0", 4)) ||
        prefix.startsWith(QByteArrayView("\0\0\2\0", 4)))
        return readIcon(prefix, totalLength);
    if (prefix.startsWith("GIF87a") || prefix.startsWith("GIF89a")) return readGif(prefix);
    if (prefix.startsWith("\xFF\xD8\xFF")) {
        PictureBytesHeader header;
        header.m_format = "jpeg";
        return header;
    }
    throw ImagingErrors::invalidPicture();
}

PictureBytesHeader PictureBytesHeader::readBitmap(QByteArrayView prefix, qint64 totalLength) {
    require(prefix.size() >= FileHeaderSize + 4);
    const quint32 infoSize = u32(prefix, FileHeaderSize);
    // The core header of old bitmaps, and the Windows headers the decoder knows.
    require(infoSize == 12 || infoSize == 40 || infoSize == 64 || infoSize == 108 ||
            infoSize == 124);
    require(prefix.size() >= FileHeaderSize + qint64(infoSize));

    qint64 width, height;
    quint16 bitCount;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (infoSize == 12) {
        width = qint16(u16(prefix, 18));
        height = qint16(u16(prefix, 20));
        bitCount = u16(prefix, 24);
    } else {
        width = i32(prefix, 18);
        height = i32(prefix, 22);
        bitCount = u16(prefix, 28);
        compression = u32(prefix, 30);
        imageSize = u32(prefix, 34);
    }
    const bool topDown = height < 0;
    height = std::llabs(height);  // a negative height only means rows stored top-down
    require(Picture::fitsLimits(width, height));
    require(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
            bitCount == 32);
    // The pixels follow the headers (and the colour table, if any); a zero offset is taken,
    // as the decoders do, to mean right after the info header.
    qint64 offset = u32(prefix, 10);
    if (offset == 0) offset = FileHeaderSize + infoSize;
    require(offset >= FileHeaderSize + qint64(infoSize) && offset <= totalLength);

    const qint64 dataBytes = totalLength - offset;
    constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    PictureBytesHeader header;
    if (compression == Rgb || compression == BitFields) {
        // Every row must be there: the decoder would otherwise fill the missing ones with
        // whatever it finds.
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        require(rowBytes * height <= dataBytes);
        header.m_announced = offset + rowBytes * height;
        if (compression == Rgb && bitCount == 24)
            header.m_plainRows = PlainRows{offset, rowBytes, topDown};
    } else if (compression == Rle8 || compression == Rle4) {
        // A run of two bytes gives at most 255 pixels. Sparser bitmaps exist in theory
        // but never in a tour, and they would let a few bytes claim a huge image.
        require(width * height <= dataBytes * 128);
        if (imageSize > 0) {
            require(imageSize <= dataBytes);
            header.m_announced = offset + imageSize;
        }
    } else {
        require(false);
    }
    header.m_format = "bmp";
    header.m_size = QSize(int(width), int(height));
    return header;
}

PictureBytesHeader PictureBytesHeader::readIcon(QByteArrayView prefix, qint64 totalLength) {
    require(prefix.size() >= IconDirSize + IconEntrySize);
    const quint16 type = u16(prefix, 2);
    const quint16 count = u16(prefix, 4);
    require(count >= 1);  // at least one image; the first one is shown

    // Every image's bytes must lie within the picture; the last of them ends it.
    qint64 announced = 0;
    const qint64 listed = std::min<qint64>(count, (prefix.size() - IconDirSize) / IconEntrySize);
    for (qint64 i = 0; i < listed; ++i) {
        const qint64 entry = IconDirSize + i * IconEntrySize;
        const qint64 size = u32(prefix, entry + 8);
        const qint64 at = u32(prefix, entry + 12);
        require(at >= IconDirSize + IconEntrySize && size >= 8 && at + size <= totalLength);
        announced = std::max(announced, at + size);
    }

    const qint64 entry = IconDirSize;
    int width = byteAt(prefix, entry);
    int height = byteAt(prefix, entry + 1);
    const quint16 planesOrHotX = u16(prefix, entry + 4);
    const quint16 bitCountOrHotY = u16(prefix, entry + 6);
    const qint64 resourceSize = u32(prefix, entry + 8);
    const qint64 offset = u32(prefix, entry + 12);

    static const QByteArray pngMagic("\x89PNG\r\n\x1a\n", 8);
    // The first image's own header must be among the first bytes.
    require(offset + std::min<qint64>(resourceSize, InfoHeaderSize) <= prefix.size());
    if (prefix.sliced(offset).startsWith(pngMagic)) {
        // The PNG header chunk follows the magic: length, "IHDR", width, height (big-endian).
        require(resourceSize >= 24 && offset + 24 <= prefix.size());
        width = int(u32BigEndian(prefix, offset + 16));
        height = int(u32BigEndian(prefix, offset + 20));
        require(width > 0 && height > 0 && width <= LargestIcon * 4 && height <= LargestIcon * 4);
    } else {
        require(resourceSize >= InfoHeaderSize);
        // A zero in the directory means 256, and the decoder then trusts the image header,
        // whose height counts the mask rows too.
        if (width == 0) width = i32(prefix, offset + 4);
        if (height == 0) height = i32(prefix, offset + 8) / 2;
        require(width > 0 && height > 0 && width <= LargestIcon && height <= LargestIcon);
    }

    PictureBytesHeader header;
    header.m_format = "ico";
    header.m_kind = Picture::Kind::Icon;
    header.m_size = QSize(width, height);
    if (listed == count) header.m_announced = announced;
    // A cursor file keeps its hot spot where an icon file keeps planes and bit count.
    if (type == 2) header.m_hotSpot = QPoint(planesOrHotX, bitCountOrHotY);
    return header;
}

PictureBytesHeader PictureBytesHeader::readGif(QByteArrayView prefix) {
    require(prefix.size() >= 10);
    const qint64 width = u16(prefix, 6);
    const qint64 height = u16(prefix, 8);
    require(Picture::fitsLimits(width, height));
    PictureBytesHeader header;
    header.m_format = "gif";
    header.m_size = QSize(int(width), int(height));
    return header;
}
