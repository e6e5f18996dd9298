#pragma once

#include <QByteArray>
#include <QString>

#include "imaging/CompressedImage.h"

template <typename Image>
class ImageStore;
class BkgdImages;
class TourBuilder;

// A background picture with its thumbnail, both kept as zlib-compressed picture bytes
// together with the sizes needed to decompress them. refCount counts the slides showing
// it; only its store keeps that count.
class BkgdImage {
  public:
    BkgdImage() = default;
    BkgdImage(const QString& key, const CompressedImage& picture, const CompressedImage& thumb);

    const QString& key() const { return m_key; }

    qint32 getPictureData(QByteArray& buf) const;
    qint32 getThumbData(QByteArray& buf) const;
    const QByteArray& pictureData() const { return m_picture.data; }
    const QByteArray& thumbData() const { return m_thumb.data; }
    const CompressedImage& picture() const { return m_picture; }
    const CompressedImage& thumb() const { return m_thumb; }

    qint32 CompressedSize() const { return m_picture.compressedSize; }
    qint32 OriginalSize() const { return m_picture.originalSize; }
    qint32 ThumbCompressedSize() const { return m_thumb.compressedSize; }
    qint32 ThumbOriginalSize() const { return m_thumb.originalSize; }
    qint16 refCount() const { return m_refCount; }

  private:
    friend class BkgdImages;
    friend class ImageStore<BkgdImage>;
    friend class TourBuilder;

    void setRefCount(qint16 v) { m_refCount = v; }

    QString m_key;
    CompressedImage m_picture;
    CompressedImage m_thumb;
    qint16 m_refCount = 0;
};
