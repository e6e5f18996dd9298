#include "model/BkgdImages.h"

#include "frame/Trace.h"

BkgdImage* BkgdImages::Add(const QString& key, const QString& sKey) {
    Trace trace(key, sKey);
    auto image = std::make_shared<BkgdImage>();
    image->key = key;
    m_items.add(image, sKey);
    return image.get();
}

BkgdImage* BkgdImages::find(const QString& key) const {
    const Ptr* image = m_items.find(key);
    return image ? image->get() : nullptr;
}
