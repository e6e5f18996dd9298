#pragma once

#include "model/ImageStore.h"
#include "model/cursorImage.h"

// The tour's store of cursor images, keyed by the captured cursor's identity so that
// captures showing the same cursor share one image.
class CursorImages final : public ImageStore<cursorImage> {
  public:
    cursorImage* Add(const QByteArray& Data, qint16 refCount, qint32 OriginalSize,
                     qint32 CompressedSize, const QString& key, const QString& sKey);

    // Unlike the background store, a missing key gives none: the recorder asks this way
    // whether a cursor is already stored.
    cursorImage* Item(const QString& key) const;
    cursorImage& Item(int position) const { return *m_items.item(position); }
};
