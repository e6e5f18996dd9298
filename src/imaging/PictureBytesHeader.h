#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QSize>
#include <optional>

#include "imaging/Picture.h"

// What the first bytes of stored picture bytes say about the image they hold, checked
// against the number of bytes actually there before any decoder sees them: a damaged or
// hostile header must neither make us allocate a huge image nor decode garbage from a
// truncated one.
class PictureBytesHeader {
  public:
    // How many first bytes are enough to read any header we know, and how many are
    // enough for a bitmap's or a plain icon's.
    static constexpr qint64 PrefixLength = 4096;
    static constexpr qint64 ShortPrefixLength = 256;

    // Where the rows of a 24-bit uncompressed bitmap lie: such pictures (every capture)
    // can be decoded row by row as they are inflated.
    struct PlainRows {
        qint64 offset;    // of the first stored row
        qint64 rowBytes;  // padded to 4 bytes
        bool topDown;     // rows stored from the top (a negative height)
    };

    // Reads the header from `prefix`, the first bytes of picture bytes `totalLength` long.
    // Throws PeloramaError (invalid picture) when they are of no format we read, cannot
    // hold the image they declare, or when the prefix is too short to tell (PrefixLength
    // bytes are always enough).
    static PictureBytesHeader read(QByteArrayView prefix, qint64 totalLength);
    static PictureBytesHeader read(const QByteArray& bytes) { return read(bytes, bytes.size()); }

    // The image reader's format name: "bmp", "ico", "gif" or "jpeg".
    const QByteArray& format() const { return m_format; }
    Picture::Kind kind() const { return m_kind; }
    // The size the header declares; invalid when only the decoder can tell (JPEG).
    QSize declaredSize() const { return m_size; }
    // The hot spot a cursor file carries; (0, 0) for everything else.
    QPoint hotSpot() const { return m_hotSpot; }
    // How many bytes the image occupies by its header's own account; nothing when the
    // format does not say (GIF, JPEG).
    std::optional<qint64> announcedLength() const { return m_announced; }
    std::optional<PlainRows> plainRows() const { return m_plainRows; }

  private:
    static PictureBytesHeader readBitmap(QByteArrayView prefix, qint64 totalLength);
    static PictureBytesHeader readIcon(QByteArrayView prefix, qint64 totalLength);
    static PictureBytesHeader readGif(QByteArrayView prefix);

    QByteArray m_format;
    Picture::Kind m_kind = Picture::Kind::Bitmap;
    QSize m_size;
    QPoint m_hotSpot;
    std::optional<qint64> m_announced;
    std::optional<PlainRows> m_plainRows;
};
