#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "frame/PeloramaError.h"
#include "model/KeyedCollection.h"

// What the two image stores share: keyed storage in insertion order and the reference
// counting by which slides share an image. The image leaves its store when its count
// falls to exactly 0; whoever let it go may keep it and put it back later at the place
// it had (an undone deletion brings its images back where they were).
template <typename Image>
class ImageStore {
  public:
    using Ptr = std::shared_ptr<Image>;
    using const_iterator = typename KeyedCollection<Ptr>::const_iterator;

    // An image that left its store with its last reference, and where it stood.
    struct Released {
        Ptr image;
        int position = 0;
    };

    int Count() const { return m_items.Count(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool contains(const QString& key) const { return m_items.contains(key); }

    // The image under key, or none.
    Ptr share(const QString& key) const {
        const Ptr* image = m_items.find(key);
        return image ? *image : nullptr;
    }

  protected:
    ImageStore() = default;
    void reserve(int count) { m_items.reserve(count); }
    ~ImageStore() = default;

    KeyedCollection<Ptr> m_items;

  private:
    // Only the commands that give slides their images, and the builder of a new tour,
    // count references.
    friend class ReplaceBackgroundCommand;
    friend class ReplaceCursorCommand;
    friend class SlideImages;
    friend class TourBuilder;

    void IncrRefCount(const QString& key) {
        Image& image = *m_items.item(key);
        image.setRefCount(qint16(image.refCount() + 1));
    }

    // Drops one reference; the image itself when that was the last.
    std::optional<Released> release(const QString& key) {
        const int position = m_items.positionOf(key, true);
        Image& image = *m_items.item(position);
        image.setRefCount(qint16(image.refCount() - 1));
        if (image.refCount() != 0) return std::nullopt;
        return Released{m_items.remove(position), position};
    }

    // Takes one reference on the image under `key`. When the store no longer holds it,
    // `image` goes back in with a count of 1, at `position` when that is still a place in
    // the store (else at the end).
    void acquire(const QString& key, const Ptr& image, int position = 0) {
        if (m_items.contains(key)) return IncrRefCount(key);
        if (!image)
            throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                                QStringLiteral("Image absente : ") + key);
        const QString before =
            position >= 1 && position <= Count() ? m_items.keyAt(position) : QString();
        m_items.add(image, key, before);
        image->setRefCount(1);
    }
};
