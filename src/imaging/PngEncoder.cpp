#include "imaging/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/ImagingErrors.h"

namespace {

// Pixel data is cut into chunks of this size: readers stream them, and none is near the
// format's 2 GB limit on a chunk.
constexpr qsizetype DataChunkSize = 256 * 1024;

enum Filter : uchar { None, Sub, Up, Average, Paeth, FilterCount };

uchar paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uchar(a);
    return uchar(pb <= pc ? b : c);
}

// Filters one row every way and keeps the one whose bytes, read as signed, add up to the
// least in absolute value.
class RowFilter {
  public:
    RowFilter(qsizetype rowBytes, int pixelBytes)
        : m_pixelBytes(pixelBytes), m_previous(size_t(rowBytes), 0) {
        for (std::vector<uchar>& candidate : m_candidates) candidate.resize(size_t(rowBytes));
    }

    // Writes the filter type and the filtered row to `out`.
    void filter(const uchar* row, uchar* out) {
        const qsizetype n = qsizetype(m_previous.size());
        const uchar* up = m_previous.data();
        const int bpp = m_pixelBytes;
        for (qsizetype i = 0; i < n; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int upLeft = i >= bpp ? up[i - bpp] : 0;
            m_candidates[None][i] = row[i];
            m_candidates[Sub][i] = uchar(row[i] - left);
            m_candidates[Up][i] = uchar(row[i] - up[i]);
            m_candidates[Average][i] = uchar(row[i] - (left + up[i]) / 2);
            m_candidates[Paeth][i] = uchar(row[i] - paeth(left, up[i], upLeft));
        }
        int best = None;
        quint64 bestSum = ~quint64(0);
        for (int f = None; f < FilterCount; ++f) {
            quint64 sum = 0;
            for (const uchar v : m_candidates[f]) sum += v < 128 ? v : 256 - v;
            if (sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        out[0] = uchar(best);
        std::memcpy(out + 1, m_candidates[best].data(), size_t(n));
        std::memcpy(m_previous.data(), row, size_t(n));
    }

  private:
    int m_pixelBytes;
    std::vector<uchar> m_previous;
    std::array<std::vector<uchar>, FilterCount> m_candidates;
};

void putU32BigEndian(QByteArray& out, quint32 v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char (&type)[5], QByteArrayView data) {
    putU32BigEndian(out, quint32(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    putU32BigEndian(out, Deflate::crc32(0, QByteArrayView(out).sliced(typeAt)));
}

QByteArray encodePixels(const QImage& image, int level) {
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (pixels.isNull()) throw std::bad_alloc();
    const int pixelBytes = alpha ? 4 : 3;
    const qsizetype rowBytes = qsizetype(pixels.width()) * pixelBytes;

    QByteArray filtered(qsizetype(pixels.height()) * (rowBytes + 1), Qt::Uninitialized);
    RowFilter rowFilter(rowBytes, pixelBytes);
    auto* out = reinterpret_cast<uchar*>(filtered.data());
    for (int y = 0; y < pixels.height(); ++y, out += rowBytes + 1)
        rowFilter.filter(pixels.constScanLine(y), out);
    const QByteArray compressed = Deflate::zlibCompress(filtered, level);

    QByteArray header;
    putU32BigEndian(header, quint32(pixels.width()));
    putU32BigEndian(header, quint32(pixels.height()));
    // Bit depth 8; colour type 6 (RGBA) or 2 (RGB); deflate, adaptive filters, no interlace.
    header.append(char(8)).append(char(alpha ? 6 : 2)).append(3, char(0));

    QByteArray file;
    file.reserve(compressed.size() + compressed.size() / DataChunkSize * 12 + 64);
    file.append("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    for (qsizetype at = 0; at < compressed.size(); at += DataChunkSize)
        appendChunk(
            file, "IDAT",
            QByteArrayView(compressed).sliced(at, std::min(DataChunkSize, compressed.size() - at)));
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace

namespace PngEncoder {

QByteArray encode(const QImage& image, int level) {
    if (image.isNull()) throw ImagingErrors::invalidPicture();
    try {
        return encodePixels(image, level);
    } catch (const std::bad_alloc&) {
        throw ImagingErrors::outOfMemory();
    }
}

}  // namespace PngEncoder
