#include "imaging/ZlibCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "imaging/Deflate.h"
#include "imaging/Picture.h"

namespace {

// Deflate expands its input at most about 1032 times, so no valid stream needs more room
// than this, whatever original size a damaged file claims.
qint64 largestInflation(qint64 compressedLength) {
    return compressedLength * 1040 + 1024;
}

}  // namespace

qint64 ZlibCompressor::workCapacity(qint64 n) {
    // The default rounding mode goes to the even neighbour on a half.
    return qint64(std::nearbyint(double(n) + double(n) * 0.01 + 12.0));
}

qint32 ZlibCompressor::CompressData(QByteArray& TheData) {
    const qint64 n = TheData.size();
    if (n > std::numeric_limits<qint32>::max()) return Z_BUF_ERROR;  // sizes are 32-bit
    m_originalSize = qint32(n);
    try {
        TheData = Deflate::zlibCompress(TheData);
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }
    m_compressedSize = qint32(TheData.size());
    return Z_OK;
}

qint32 ZlibCompressor::DecompressData(QByteArray& TheData, qint32 OrigSize) {
    // The stored size comes from a file. A negative one leaves no room for anything (zlib
    // would take no room as a request to merely check the stream); a huge one gets no more
    // room than the stream could ever fill, nor than the largest picture needs.
    const qint64 capacity = std::min({workCapacity(OrigSize), largestInflation(TheData.size()),
                                      workCapacity(Picture::MaxBytes)});
    if (capacity <= 0) {
        TheData.clear();
        return Z_BUF_ERROR;
    }
    // libdeflate reads what it can; zlib tells why it cannot, and keeps what came before.
    try {
        if (std::optional<QByteArray> bytes = Deflate::zlibInflateAtMost(TheData, capacity)) {
            TheData = std::move(*bytes);
            m_compressedSize = 0;
            m_originalSize = 0;
            return Z_OK;
        }
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }
    QByteArray work(capacity + 1, Qt::Uninitialized);
    uLongf length = uLongf(capacity);
    const int status =
        uncompress(reinterpret_cast<Bytef*>(work.data()), &length,
                   reinterpret_cast<const Bytef*>(TheData.constData()), uLong(TheData.size()));
    // Shrunk in place rather than copied: the work buffer may be as large as a picture.
    work.resize(qsizetype(length));
    work.squeeze();
    TheData = std::move(work);
    if (status == Z_OK) {
        m_compressedSize = 0;
        m_originalSize = 0;
    }
    return status;
}
