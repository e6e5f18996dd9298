#include "imaging/Deflate.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace {

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>;

Decompressor makeDecompressor() {
    Decompressor d(libdeflate_alloc_decompressor());
    if (!d) throw std::bad_alloc();
    return d;
}

}  // namespace

namespace Deflate {

QByteArray zlibCompress(QByteArrayView bytes, int level) {
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), size_t(bytes.size()));
    QByteArray work(qsizetype(bound), Qt::Uninitialized);
    const size_t length = libdeflate_zlib_compress(compressor.get(), bytes.data(),
                                                   size_t(bytes.size()), work.data(), bound);
    // The bound is what the compressor can ever need: a zero here is a broken library.
    if (length == 0) throw std::bad_alloc();
    // A copy rather than a shrink: the work buffer is as large as the input.
    return QByteArray(work.constData(), qsizetype(length));
}

std::optional<QByteArray> zlibInflateExactly(QByteArrayView stream, qint64 size) {
    if (size < 0) return std::nullopt;
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (!zlibInflateExactlyInto(stream, out.data(), size)) return std::nullopt;
    return out;
}

bool zlibInflateExactlyInto(QByteArrayView stream, char* out, qint64 size) {
    if (size < 0) return false;
    const Decompressor d = makeDecompressor();
    // No output length asked for: libdeflate then insists on exactly `size` bytes.
    size_t consumed = 0;
    return libdeflate_zlib_decompress_ex(d.get(), stream.data(), size_t(stream.size()), out,
                                         size_t(size), &consumed, nullptr) == LIBDEFLATE_SUCCESS;
}

std::optional<QByteArray> zlibInflateAtMost(QByteArrayView stream, qint64 capacity) {
    if (capacity < 0) return std::nullopt;
    const Decompressor d = makeDecompressor();
    QByteArray out(qsizetype(capacity), Qt::Uninitialized);
    size_t length = 0;
    if (libdeflate_zlib_decompress(d.get(), stream.data(), size_t(stream.size()), out.data(),
                                   size_t(capacity), &length) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    // Shrunk in place rather than copied: the buffer may be as large as a picture.
    out.resize(qsizetype(length));
    out.squeeze();
    return out;
}

quint32 crc32(quint32 crc, QByteArrayView bytes) {
    return libdeflate_crc32(crc, bytes.data(), size_t(bytes.size()));
}

}  // namespace Deflate
