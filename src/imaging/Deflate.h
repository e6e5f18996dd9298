#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// Whole-buffer zlib streams through libdeflate: the same format as zlib's, several times
// faster at the same level. What libdeflate cannot read is left to zlib by the callers, so
// that every stream zlib reads still reads.
namespace Deflate {

// zlib's default level: the level of every stream the program writes, pictures, cursors
// and the export's PNG files alike.
inline constexpr int DefaultLevel = 6;

// The zlib stream of the bytes at `level` (0 to 12; 0 stores them). Throws std::bad_alloc
// when memory runs out.
QByteArray zlibCompress(QByteArrayView bytes, int level = DefaultLevel);

// The bytes of a zlib stream that inflates to exactly `size` bytes (data after the
// stream's end is ignored). Nothing when it does not: damaged, shorter or longer. Never
// allocates more than `size` bytes.
std::optional<QByteArray> zlibInflateExactly(QByteArrayView stream, qint64 size);

// The same into `out`, which must hold `size` bytes; false when the stream does not
// inflate to exactly that many.
bool zlibInflateExactlyInto(QByteArrayView stream, char* out, qint64 size);

// The bytes of a zlib stream that inflates to at most `capacity` bytes; nothing when it
// does not, or is damaged. Allocates `capacity` bytes while it works.
std::optional<QByteArray> zlibInflateAtMost(QByteArrayView stream, qint64 capacity);

// The CRC-32 of PNG chunks and zip files, continued from `crc` (0 to start).
quint32 crc32(quint32 crc, QByteArrayView bytes);

}  // namespace Deflate
