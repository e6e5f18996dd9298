#pragma once

#include <QByteArray>
#include <QString>

#include "imaging/CompressedImage.h"

template <typename Image>
class ImageStore;
class CursorImages;
class TourBuilder;

// A cursor picture kept as zlib-compressed icon-file bytes, shared by every slide that
// shows the same system cursor.
class cursorImage {
  public:
    cursorImage() = default;
    cursorImage(const QString& key, const CompressedImage& picture);

    qint32 getPictureData(QByteArray& buf) const;
    const QByteArray& pictureData() const { return m_picture.data; }
    const CompressedImage& picture() const { return m_picture; }

    const QString& key() const { return m_key; }
    qint32 CompressedSize() const { return m_picture.compressedSize; }
    qint32 OriginalSize() const { return m_picture.originalSize; }
    qint16 refCount() const { return m_refCount; }

  private:
    friend class CursorImages;
    friend class ImageStore<cursorImage>;
    friend class TourBuilder;

    void setRefCount(qint16 v) { m_refCount = v; }

    QString m_key;
    CompressedImage m_picture;
    qint16 m_refCount = 0;
};
