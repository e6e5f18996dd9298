#pragma once

#include "model/BkgdImage.h"
#include "model/ImageStore.h"

// The tour's store of background images.
class BkgdImages final : public ImageStore<BkgdImage> {
  public:
    // A missing position or key is an error for the caller to handle.
    const BkgdImage& Item(int position) const { return *m_items.item(position); }
    const BkgdImage& Item(const QString& key) const { return *m_items.item(key); }
    const BkgdImage* find(const QString& key) const;

  private:
    friend class TourBuilder;

    // Stores `image` under its key with `refCount`. Throws when the key is taken.
    void add(const Ptr& image, qint16 refCount);
};
