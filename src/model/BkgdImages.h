#pragma once

#include "model/BkgdImage.h"
#include "model/ImageStore.h"

// The tour's store of background images.
class BkgdImages final : public ImageStore<BkgdImage> {
  public:
    // A new empty image with a count of 0, stored under sKey (or without key). Throws
    // when the key is taken.
    BkgdImage* Add(const QString& key, const QString& sKey);

    // A missing position or key is an error for the caller to handle.
    BkgdImage& Item(int position) const { return *m_items.item(position); }
    BkgdImage& Item(const QString& key) const { return *m_items.item(key); }
    BkgdImage* find(const QString& key) const;
};
