#pragma once

#include <QByteArray>
#include <QString>

#include "imaging/CompressedImage.h"
#include "model/StoredBytes.h"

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
    // An image whose bytes stay in the file until asked for; `picture` and `thumb` carry
    // the sizes only.
    BkgdImage(const QString& key, const CompressedImage& picture, StoredRange pictureAt,
              const CompressedImage& thumb, StoredRange thumbAt);

    const QString& key() const { return m_key; }

    qint32 getPictureData(QByteArray& buf) const;
    qint32 getThumbData(QByteArray& buf) const;
    // The bytes, read from the file when they stay there.
    QByteArray pictureData() const { return bytesOf(m_picture, m_pictureAt); }
    QByteArray thumbData() const { return bytesOf(m_thumb, m_thumbAt); }
    CompressedImage picture() const { return {pictureData(), CompressedSize(), OriginalSize()}; }
    CompressedImage thumb() const {
        return {thumbData(), ThumbCompressedSize(), ThumbOriginalSize()};
    }
    // Where the bytes stay in the tour's file; null when they are held in memory.
    const StoredRange& pictureInFile() const { return m_pictureAt; }
    const StoredRange& thumbInFile() const { return m_thumbAt; }
    // At most the first `count` bytes of the picture: enough for what its header says.
    QByteArray pictureStart(qint64 count) const { return startOf(m_picture, m_pictureAt, count); }
    QByteArray thumbStart(qint64 count) const { return startOf(m_thumb, m_thumbAt, count); }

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
    static QByteArray bytesOf(const CompressedImage& held, const StoredRange& at);
    static QByteArray startOf(const CompressedImage& held, const StoredRange& at, qint64 count);

    QString m_key;
    CompressedImage m_picture;
    CompressedImage m_thumb;
    StoredRange m_pictureAt;
    StoredRange m_thumbAt;
    qint16 m_refCount = 0;
};
