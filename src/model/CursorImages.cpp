#include "model/CursorImages.h"

#include "frame/Trace.h"

cursorImage* CursorImages::Add(const QByteArray& Data, qint16 refCount, qint32 OriginalSize,
                               qint32 CompressedSize, const QString& key, const QString& sKey) {
    Trace trace(refCount, OriginalSize, CompressedSize, key, sKey);
    auto image = std::make_shared<cursorImage>();
    image->setPictureData(Data, CompressedSize, OriginalSize);
    image->setRefCount(refCount);
    image->setKey(key);
    m_items.add(image, sKey);
    return image.get();
}

cursorImage* CursorImages::Item(const QString& key) const {
    const Ptr* image = m_items.find(key);
    return image ? image->get() : nullptr;
}
