#include "model/BkgdImages.h"

#include "frame/Trace.h"

void BkgdImages::add(const Ptr& image, qint16 refCount) {
    Trace trace(image->key());
    m_items.add(image, image->key());
    image->setRefCount(refCount);
}

const BkgdImage* BkgdImages::find(const QString& key) const {
    const Ptr* image = m_items.find(key);
    return image ? image->get() : nullptr;
}
