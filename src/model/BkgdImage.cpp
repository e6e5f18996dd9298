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

QByteArray BkgdImage::startOf(const CompressedImage& held, const StoredRange& at, qint64 count) {
    count = qMin<qint64>(count, held.compressedSize);
    if (at.isNull()) return held.data.left(count);
    return at.bytes->read(at.offset, count);
}

qint32 BkgdImage::getPictureData(QByteArray& buf) const {
    buf = pictureData();
    return 0;
}

qint32 BkgdImage::getThumbData(QByteArray& buf) const {
    buf = thumbData();
    return 0;
}
