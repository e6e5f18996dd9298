#include "model/cursorImage.h"

cursorImage::cursorImage(const QString& key, const CompressedImage& picture)
    : m_key(key), m_picture(picture) {}

qint32 cursorImage::getPictureData(QByteArray& buf) const {
    buf = m_picture.data;
    return 0;
}
