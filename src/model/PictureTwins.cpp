#include "model/PictureTwins.h"

#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
#include "imaging/Deflate.h"
#include "model/BkgdImages.h"

namespace {

// Two images of one size whose visible pixels are the same.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const QImage x =
        a.format() == QImage::Format_RGB32 ? a : a.convertToFormat(QImage::Format_RGB32);
    const QImage y =
        b.format() == QImage::Format_RGB32 ? b : b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const quint32*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const quint32*>(y.constScanLine(row));
        for (int i = 0; i < x.width(); ++i)
            if (((p[i] ^ q[i]) & 0x00FFFFFFu) != 0) return false;
    }
    return true;
}

}  // namespace

quint64 PictureTwins::hashOf(const QImage& image) {
    // 32-bit RGB pixels carry 0xFF in their unused byte, whether grabbed or decoded, so
    // the rows can be summed as they are. A CRC through libdeflate costs a fraction of a
    // millisecond for a full-HD screen; twins are confirmed pixel for pixel anyway.
    const QImage pixels = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    quint32 crc = 0;
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int row = 0; row < pixels.height(); ++row)
        crc = Deflate::crc32(crc, QByteArrayView(pixels.constScanLine(row), rowBytes));
    return quint64(quint16(pixels.width())) << 48 | quint64(quint16(pixels.height())) << 32 | crc;
}

void PictureTwins::remember(const QString& key, quint64 hash) {
    m_known.insert(key);
    const auto known = m_keys.equal_range(hash);
    for (auto it = known.first; it != known.second; ++it)
        if (*it == key) return;
    m_keys.insert(hash, key);
}

std::optional<QString> PictureTwins::twinOf(const BkgdImages& stored, const QImage& picture,
                                            quint64 hash) const {
    const auto known = m_keys.equal_range(hash);
    for (auto it = known.first; it != known.second; ++it) {
        // A background since removed (its slides deleted) is no twin any more.
        const auto image = stored.find(*it);
        if (!image) continue;
        try {
            if (samePixels(image->picture().toPicture().image(), picture)) return *it;
        } catch (const PeloramaError&) {
            // A background that cannot be read is no twin: the capture is stored anew.
        }
    }
    return std::nullopt;
}
