#include "model/CursorImages.h"

#include "frame/Trace.h"

void CursorImages::add(const Ptr& image, qint16 refCount) {
    Trace trace(image->key(), refCount);
    m_items.add(image, image->key());
    image->setRefCount(refCount);
}

const cursorImage* CursorImages::Item(const QString& key) const {
    const Ptr* image = m_items.find(key);
    return image ? image->get() : nullptr;
}
