#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "model/KeyedCollection.h"
#include "model/Slide.h"

class Tour;

// The slides of a tour in presentation order. Besides the keyed collection, each slide
// links to its neighbours so that playback and the viewers can walk the tour. The list
// is the only place where slides enter, move and leave, and it announces each change.
// Failures throw and leave the list as it was.
class Slides : public QObject {
    Q_OBJECT
  public:
    using Ptr = std::shared_ptr<Slide>;
    using const_iterator = KeyedCollection<Ptr>::const_iterator;

    explicit Slides(Tour* tour, QObject* parent = nullptr);
    ~Slides() override;

    // A new slide with the defaults of a slide, inserted before sBefore (appended when
    // empty). No image reference is taken.
    Slide* Add(const QString& key, const QString& sBefore = QString());
    // Takes the slide out and releases its image references.
    void Remove(int position);
    void Remove(const QString& key);
    // Inserts before sDest (at the end when none) a new slide showing the same background
    // and cursor as sOrg, taking references on them; raises SlideAdded, then SlideCopied.
    Slide* CopySlide(Slide* sOrg, Slide* sDest);
    // Inserts right after sOrg a new slide showing the same background and cursor.
    Slide* DupSlide(Slide* sOrg);
    void MoveSlide(Slide* sOrg, Slide* sDest);
    qint16 SlidePos(const Slide* s) const;

    int Count() const { return m_items.Count(); }
    // A missing position or key is an error for the caller to handle.
    Slide* Item(int position) const { return m_items.item(position).get(); }
    Slide* Item(const QString& key) const { return m_items.item(key).get(); }
    Slide* find(const QString& key) const;
    // Shared ownership for those who must keep a slide after it leaves the list.
    Ptr share(const Slide* s) const;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // The pieces commands are made of. A new slide made like CopySlide's or DupSlide's,
    // under a new key, in no list and holding no reference.
    Ptr makeCopy(const Slide& sOrg) const;
    Ptr makeDuplicate(const Slide& sOrg) const;
    // Links a slide made elsewhere (or taken out earlier) before sBefore and raises
    // SlideAdded. No reference is taken.
    void insert(const Ptr& slide, const QString& sBefore = QString());
    // Announces a slide just inserted as a copy.
    void announceCopy(Slide* s, Slide* sBefore) { emit SlideCopied(s, sBefore); }
    // Unlinks a slide and raises SlideRemoved. Its references are left to the caller.
    Ptr take(const QString& key);

    // Appends a slide read from a file: linked, no event, no reference taken.
    Slide* appendRead(const QString& key);

  signals:
    void SlideAdded(Slide* s, const QString& sBefore);
    void SlideRemoved(Slide* s);
    void SlideMoved(Slide* s, Slide* sBefore);
    void SlideCopied(Slide* s, Slide* sBefore);

  private:
    static void unlink(Slide* s);
    void linkBefore(Slide* s, Slide* next);
    void linkLast(Slide* s);
    static void copyCursor(Slide& copy, const Slide& sOrg);

    Tour* m_tour;
    KeyedCollection<Ptr> m_items;
};
