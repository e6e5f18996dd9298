#include "model/CursorKey.h"

#include <QtEndian>

namespace {

// 64-bit FNV-1a: small, with no state beyond the running value, and spreads the few
// bytes in which two pointers usually differ over the whole key.
class Fnv1a64 {
  public:
    void add(const uchar* bytes, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            m_value ^= bytes[i];
            m_value *= Prime;
        }
    }
    void add(quint32 v) {
        const quint32 le = qToLittleEndian(v);
        add(reinterpret_cast<const uchar*>(&le), sizeof le);
    }
    quint64 value() const { return m_value; }

  private:
    static constexpr quint64 Prime = 0x100000001b3ULL;
    quint64 m_value = 0xcbf29ce484222325ULL;
};

}  // namespace

QString CursorKey::of(const QImage& image, QPoint hotSpot) {
    if (image.isNull()) return {};
    // Straight (not premultiplied) ARGB, whatever form the image came in, so that the
    // same pointer read twice hashes the same.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Fnv1a64 hash;
    hash.add(quint32(argb.width()));
    hash.add(quint32(argb.height()));
    hash.add(quint32(hotSpot.x()));
    hash.add(quint32(hotSpot.y()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) hash.add(row[x]);
    }
    // Keys are signed 64-bit numbers where they are read as numbers: keep 63 bits, and
    // never 0, which stands for "no cursor".
    const quint64 folded = hash.value() & 0x7FFF'FFFF'FFFF'FFFFULL;
    return QString::number(folded == 0 ? 1 : folded);
}
