#include "model/Slides.h"

#include "frame/Trace.h"
#include "model/SlideImages.h"
#include "model/Tour.h"

Slides::Slides(Tour* tour, QObject* parent) : QObject(parent), m_tour(tour) {}

Slides::~Slides() = default;

Slide* Slides::Add(const QString& key, const QString& sBefore) {
    Trace trace(key, sBefore);
    auto slide = std::make_shared<Slide>(m_tour);
    slide->key = key;
    insert(slide, sBefore);
    return slide.get();
}

void Slides::insert(const Ptr& slide, const QString& sBefore) {
    Slide* s = slide.get();
    // The collection refuses a taken key or a missing place before anything changes.
    m_items.add(slide, s->key, sBefore);
    if (sBefore.isEmpty())
        linkLast(s);
    else
        linkBefore(s, m_items.item(sBefore).get());
    emit SlideAdded(s, sBefore);
}

Slide* Slides::appendRead(const QString& key) {
    auto slide = std::make_shared<Slide>(m_tour);
    slide->key = key;
    m_items.add(slide, key);
    linkLast(slide.get());
    return slide.get();
}

Slides::Ptr Slides::take(const QString& key) {
    Ptr slide = m_items.remove(key);
    unlink(slide.get());
    // The slide keeps its own links, so that listeners can still see where it stood.
    emit SlideRemoved(slide.get());
    return slide;
}

void Slides::Remove(int position) {
    Trace trace(position);
    Remove(m_items.keyAt(position));
}

void Slides::Remove(const QString& key) {
    Trace trace(key);
    const Ptr slide = m_items.item(key);
    SlideImages::release(*m_tour, *slide);
    take(key);
}

Slides::Ptr Slides::makeCopy(const Slide& sOrg) const {
    auto copy = std::make_shared<Slide>(m_tour);
    copy->key = m_tour->MakeKey();
    copy->Init();
    copy->setBkImageRef(sOrg.bkImageRef());
    copy->setBkColor(sOrg.bkColor());
    copy->setHasCursor(sOrg.hasCursor());
    copyCursor(*copy, sOrg);
    return copy;
}

Slides::Ptr Slides::makeDuplicate(const Slide& sOrg) const {
    // A duplicate of a colour-only slide takes the tour's colour, not the original's.
    if (!sOrg.bkImageRef().isEmpty()) return makeCopy(sOrg);
    auto dup = std::make_shared<Slide>(m_tour);
    dup->key = m_tour->MakeKey();
    dup->Init();
    return dup;
}

void Slides::copyCursor(Slide& copy, const Slide& sOrg) {
    if (!copy.hasCursor() || !sOrg.myCursor()) return;
    const Cursor& from = *sOrg.myCursor();
    auto cursor = std::make_unique<Cursor>();
    cursor->setCursorKey(from.cursorKey());
    cursor->setVisible(from.visible());
    cursor->setX(from.x());
    cursor->setXHot(from.xHot());
    cursor->setY(from.y());
    cursor->setYHot(from.yHot());
    copy.setMyCursor(std::move(cursor));
}

Slide* Slides::CopySlide(Slide* sOrg, Slide* sDest) {
    Trace trace;
    const Ptr copy = makeCopy(*sOrg);
    SlideImages::take(*m_tour, *copy);
    try {
        insert(copy, sDest ? sDest->key : QString());
    } catch (...) {
        SlideImages::release(*m_tour, *copy);
        throw;
    }
    announceCopy(copy.get(), sDest);
    return copy.get();
}

Slide* Slides::DupSlide(Slide* sOrg) {
    Trace trace;
    const Ptr dup = makeDuplicate(*sOrg);
    SlideImages::take(*m_tour, *dup);
    try {
        insert(dup, sOrg->nextSlide() ? sOrg->nextSlide()->key : QString());
    } catch (...) {
        SlideImages::release(*m_tour, *dup);
        throw;
    }
    return dup.get();
}

void Slides::MoveSlide(Slide* sOrg, Slide* sDest) {
    Trace trace;
    if (sOrg == sDest) return;  // a slide cannot stand before itself
    const QString destKey = sDest ? sDest->key : QString();
    if (!destKey.isEmpty()) m_items.positionOf(destKey, true);  // fail before taking it out
    Ptr slide = m_items.remove(sOrg->key);
    m_items.add(slide, sOrg->key, destKey);
    unlink(sOrg);
    if (sDest)
        linkBefore(sOrg, sDest);
    else
        linkLast(sOrg);
    emit SlideMoved(sOrg, sDest);
}

qint16 Slides::SlidePos(const Slide* s) const {
    qint16 position = 0;
    for (const auto& entry : m_items) {
        ++position;
        if (entry.value.get() == s) return position;
    }
    return 0;
}

Slide* Slides::find(const QString& key) const {
    const Ptr* slide = m_items.find(key);
    return slide ? slide->get() : nullptr;
}

Slides::Ptr Slides::share(const Slide* s) const {
    if (!s) return nullptr;
    const Ptr* slide = m_items.find(s->key);
    return slide && slide->get() == s ? *slide : nullptr;
}

void Slides::unlink(Slide* s) {
    Slide* p = s->PrevSlide();
    Slide* n = s->nextSlide();
    if (p) p->setNextSlide(n);
    if (n) n->setPrevSlide(p);
}

void Slides::linkBefore(Slide* s, Slide* next) {
    Slide* p = next->PrevSlide();
    s->setPrevSlide(p);
    s->setNextSlide(next);
    next->setPrevSlide(s);
    if (p) p->setNextSlide(s);
}

void Slides::linkLast(Slide* s) {
    const int count = m_items.Count();
    Slide* p = count > 1 ? m_items.item(count - 1).get() : nullptr;
    s->setPrevSlide(p);
    if (p) p->setNextSlide(s);
    s->setNextSlide(nullptr);
}
