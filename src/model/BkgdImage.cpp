#include "model/BkgdImage.h"

BkgdImage::BkgdImage(const QString& key, const CompressedImage& picture,
                     const CompressedImage& thumb)
    : m_key(key), m_picture(picture), m_thumb(thumb) {}

BkgdImage::BkgdImage(const QString& key, const CompressedImage& picture, StoredRange pictureAt,
                     const CompressedImage& thumb, StoredRange thumbAt)
    : m_key(key),
      m_picture{{}, picture.compressedSize, picture.originalSize},
      m_thumb{{}, thumb.compressedSize, thumb.originalSize},
      m_pictureAt(std::move(pictureAt)),
      m_thumbAt(std::move(thumbAt)) {}

QByteArray BkgdImage::bytesOf(const CompressedImage& held, const StoredRange& at) {
    if (at.isNull()) return held.data;
    return at.bytes->read(at.offset, held.compressedSize);
}

QByteArray BkgdImage::pictureStart(qint64 count) const {
    count = qMin<qint64>(count, m_picture.compressedSize);
    if (m_pictureAt.isNull()) return m_picture.data.left(count);
    return m_pictureAt.bytes->read(m_pictureAt.offset, count);
}

QByteArray BkgdImage::thumbStart(qint64 count) const {
    count = qMin<qint64>(count, m_thumb.compressedSize);
    if (m_thumbAt.isNull()) return m_thumb.data.left(count);
    return m_thumbAt.bytes->read(m_thumbAt.offset, count);
}

qint32 BkgdImage::getPictureData(QByteArray& buf) const {
    buf = pictureData();
    return 0;
}

qint32 BkgdImage::getThumbData(QByteArray& buf) const {
    buf = thumbData();
    return 0;
}
