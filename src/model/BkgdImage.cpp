#include "model/BkgdImage.h"

BkgdImage::BkgdImage(const QString& key, const CompressedImage& picture,
                     const CompressedImage& thumb)
    : m_key(key), m_picture(picture), m_thumb(thumb) {}

qint32 BkgdImage::getPictureData(QByteArray& buf) const {
    buf = m_picture.data;
    return 0;
}

qint32 BkgdImage::getThumbData(QByteArray& buf) const {
    buf = m_thumb.data;
    return 0;
}
