#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "model/KeyedCollection.h"
#include "model/Slide.h"

class DeleteSlideCommand;
class InsertSlideCommand;
class MoveSlideCommand;
class Tour;
class TourBuilder;

// The slides of a tour in presentation order. Besides the keyed collection, each slide
// links to its neighbours so that playback and the viewers can walk the tour. The list
// is the only place where slides enter, move and leave, and it announces each change;
// only the commands that add, remove and move slides, and the builder of a new tour, do
// that. Failures throw and leave the list as it was.
class Slides : public QObject {
    Q_OBJECT
  public:
    using Ptr = std::shared_ptr<Slide>;
    using const_iterator = KeyedCollection<Ptr>::const_iterator;

    explicit Slides(Tour* tour, QObject* parent = nullptr);
    ~Slides() override;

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

  signals:
    void SlideAdded(Slide* s, const QString& sBefore);
    void SlideRemoved(Slide* s);
    void SlideMoved(Slide* s, Slide* sBefore);
    void SlideCopied(Slide* s, Slide* sBefore);

  private:
    friend class DeleteSlideCommand;
    friend class InsertSlideCommand;
    friend class MoveSlideCommand;
    friend class TourBuilder;

    // Links a slide made elsewhere (or taken out earlier) before sBefore and raises
    // SlideAdded. No reference is taken.
    void insert(const Ptr& slide, const QString& sBefore = QString());
    // Announces a slide just inserted as a copy.
    void announceCopy(Slide* s, Slide* sBefore) { emit SlideCopied(s, sBefore); }
    // Unlinks a slide and raises SlideRemoved. Its references are left to the caller.
    Ptr take(const QString& key);
    void MoveSlide(Slide* sOrg, Slide* sDest);
    // Appends a slide made while building a tour: linked, no event, no reference taken.
    void append(const Ptr& slide);
    void reserve(int count) { m_items.reserve(count); }

    static void unlink(Slide* s);
    void linkBefore(Slide* s, Slide* next);
    void linkLast(Slide* s);

    Tour* m_tour;
    KeyedCollection<Ptr> m_items;
};
