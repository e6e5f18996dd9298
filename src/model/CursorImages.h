#pragma once

#include "model/ImageStore.h"
#include "model/cursorImage.h"

// The tour's store of cursor images, keyed by the captured cursor's identity so that
// captures showing the same cursor share one image.
class CursorImages final : public ImageStore<cursorImage> {
  public:
    // Unlike the background store, a missing key gives none: the recorder asks this way
    // whether a cursor is already stored.
    const cursorImage* Item(const QString& key) const;
    const cursorImage& Item(int position) const { return *m_items.item(position); }

  private:
    friend class TourBuilder;

    // Stores `image` under its key with `refCount`. Throws when the key is taken.
    void add(const Ptr& image, qint16 refCount);
};
