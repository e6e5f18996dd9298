#pragma once

#include <QString>
#include <memory>

#include "frame/Proc.h"
#include "model/KeyedCollection.h"

// What the two image stores share: keyed storage in insertion order and the reference
// counting by which slides share an image. The image leaves its store when its count
// falls to exactly 0.
template <typename Image>
class ImageStore {
  public:
    using Ptr = std::shared_ptr<Image>;
    using const_iterator = typename KeyedCollection<Ptr>::const_iterator;

    int Count() const { return m_items.Count(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    void Remove(int position) { m_items.remove(position); }
    void Remove(const QString& key) { m_items.remove(key); }
    void clear() { m_items.clear(); }

    void IncrRefCount(const QString& key) {
        Proc proc(m_className + QStringLiteral(".IncrRefCount"), key);
        proc.step(10, [&] {
            Image& image = *m_items.item(key);
            image.setRefCount(qint16(image.refCount() + 1));
        });
    }

    void DecrRefCount(const QString& key) {
        Proc proc(m_className + QStringLiteral(".DecrRefCount"), key);
        proc.step(10, [&] {
            Image& image = *m_items.item(key);
            image.setRefCount(qint16(image.refCount() - 1));
            if (image.refCount() == 0) m_items.remove(key);
        });
    }

  protected:
    explicit ImageStore(QString className) : m_className(std::move(className)) {}
    ~ImageStore() = default;

    QString m_className;  // as trace names spell it
    KeyedCollection<Ptr> m_items;
};
