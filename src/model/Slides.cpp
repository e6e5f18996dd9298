#include "model/Slides.h"

#include "frame/Trace.h"

Slides::Slides(Tour* tour, QObject* parent) : QObject(parent), m_tour(tour) {}

Slides::~Slides() = default;

void Slides::insert(const Ptr& slide, const QString& sBefore) {
    Slide* s = slide.get();
    // The collection refuses a taken key or a missing place before anything changes.
    m_items.add(slide, s->key(), sBefore);
    if (sBefore.isEmpty())
        linkLast(s);
    else
        linkBefore(s, m_items.item(sBefore).get());
    emit SlideAdded(s, sBefore);
}

void Slides::append(const Ptr& slide) {
    m_items.add(slide, slide->key());
    linkLast(slide.get());
}

Slides::Ptr Slides::take(const QString& key) {
    Ptr slide = m_items.remove(key);
    unlink(slide.get());
    // The slide keeps its own links, so that listeners can still see where it stood.
    emit SlideRemoved(slide.get());
    return slide;
}

void Slides::MoveSlide(Slide* sOrg, Slide* sDest) {
    Trace trace;
    if (sOrg == sDest) return;  // a slide cannot stand before itself
    const QString destKey = sDest ? sDest->key() : QString();
    if (!destKey.isEmpty()) m_items.positionOf(destKey, true);  // fail before taking it out
    Ptr slide = m_items.remove(sOrg->key());
    m_items.add(slide, sOrg->key(), destKey);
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
    const Ptr* slide = m_items.find(s->key());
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
