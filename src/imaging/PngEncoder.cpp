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

// The byte's distance from zero, read as signed: what the filter choice adds up.
inline quint32 weight(uchar v) {
    return v < 128 ? v : 256u - v;
}

inline uchar paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uchar(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters one row every way and keeps the one whose bytes, read as signed, add up to the
// least in absolute value, as libpng does.
class RowFilter {
  public:
    RowFilter(qsizetype rowBytes, int pixelBytes)
        : m_pixelBytes(pixelBytes), m_previous(size_t(rowBytes), 0) {
        for (std::vector<uchar>& candidate : m_candidates) candidate.resize(size_t(rowBytes));
    }

    // Writes the filter type and the filtered row to `out`.
    void filter(const uchar* row, uchar* out) {
        const qsizetype n = qsizetype(m_previous.size());
        const qsizetype bpp = std::min<qsizetype>(m_pixelBytes, n);
        const uchar* up = m_previous.data();
        std::array<quint64, FilterCount> sums{};

        for (qsizetype i = 0; i < n; ++i) sums[None] += weight(row[i]);

        uchar* sub = m_candidates[Sub].data();
        for (qsizetype i = 0; i < bpp; ++i) sub[i] = row[i];
        for (qsizetype i = bpp; i < n; ++i) sub[i] = uchar(row[i] - row[i - bpp]);
        for (qsizetype i = 0; i < n; ++i) sums[Sub] += weight(sub[i]);

        uchar* above = m_candidates[Up].data();
        for (qsizetype i = 0; i < n; ++i) above[i] = uchar(row[i] - up[i]);
        for (qsizetype i = 0; i < n; ++i) sums[Up] += weight(above[i]);

        uchar* average = m_candidates[Average].data();
        for (qsizetype i = 0; i < bpp; ++i) average[i] = uchar(row[i] - up[i] / 2);
        for (qsizetype i = bpp; i < n; ++i) average[i] = uchar(row[i] - (row[i - bpp] + up[i]) / 2);
        for (qsizetype i = 0; i < n; ++i) sums[Average] += weight(average[i]);

        // With nothing on the left, Paeth predicts from above.
        uchar* predicted = m_candidates[Paeth].data();
        for (qsizetype i = 0; i < bpp; ++i) predicted[i] = uchar(row[i] - up[i]);
        for (qsizetype i = bpp; i < n; ++i)
            predicted[i] = uchar(row[i] - paeth(row[i - bpp], up[i], up[i - bpp]));
        for (qsizetype i = 0; i < n; ++i) sums[Paeth] += weight(predicted[i]);

        // Ties go to the simpler filter.
        const int best = int(std::min_element(sums.begin(), sums.end()) - sums.begin());
        out[0] = uchar(best);
        std::memcpy(out + 1, best == None ? row : m_candidates[best].data(), size_t(n));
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

// A row of 32-bit pixels as the file orders their bytes: red, green, blue (, alpha).
void unpackRow(const QRgb* in, int width, bool alpha, uchar* out) {
    for (int x = 0; x < width; ++x) {
        *out++ = uchar(qRed(in[x]));
        *out++ = uchar(qGreen(in[x]));
        *out++ = uchar(qBlue(in[x]));
        if (alpha) *out++ = uchar(qAlpha(in[x]));
    }
}

QByteArray encodePixels(const QImage& image, int level) {
    const bool alpha = image.hasAlphaChannel();
    // Captures and slides are already so: no copy. Alpha is stored unpremultiplied.
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull()) throw std::bad_alloc();
    const int pixelBytes = alpha ? 4 : 3;
    const qsizetype rowBytes = qsizetype(pixels.width()) * pixelBytes;

    QByteArray filtered(qsizetype(pixels.height()) * (rowBytes + 1), Qt::Uninitialized);
    RowFilter rowFilter(rowBytes, pixelBytes);
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    auto* out = reinterpret_cast<uchar*>(filtered.data());
    for (int y = 0; y < pixels.height(); ++y, out += rowBytes + 1) {
        unpackRow(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width(), alpha,
                  row.data());
        rowFilter.filter(row.data(), out);
    }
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
