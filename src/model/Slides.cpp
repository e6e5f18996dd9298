#include "model/Slides.h"

#include "frame/Proc.h"
#include "model/Tour.h"

Slides::Slides(Tour* tour, QObject* parent) : QObject(parent), m_tour(tour) {}

Slides::~Slides() = default;

Slide* Slides::Add(const QString& key, const QString& sBefore) {
    Proc proc("slides.Add", key, sBefore);
    auto slide = std::make_shared<Slide>(m_tour);
    slide->key = key;
    Slide* s = slide.get();
    const bool inserted = proc.step(20, [&] {
        m_items.add(slide, key, sBefore);
        if (sBefore.isEmpty())
            linkLast(s);
        else
            linkBefore(s, m_items.item(sBefore).get());
    });
    if (!inserted) {
        // Kept alive for the caller, outside the list, until the list goes.
        m_orphans.push_back(slide);
        return s;
    }
    emit SlideAdded(s, sBefore);
    return s;
}

Slide* Slides::appendRead(const QString& key) {
    auto slide = std::make_shared<Slide>(m_tour);
    slide->key = key;
    m_items.add(slide, key);
    linkLast(slide.get());
    return slide.get();
}

void Slides::Remove(int position) {
    Proc proc("slides.Remove", position);
    removeEntry(proc, [&] { return position; });
}

void Slides::Remove(const QString& key) {
    Proc proc("slides.Remove", key);
    removeEntry(proc, [&] { return m_items.positionOf(key, true); });
}

void Slides::removeEntry(Proc& proc, const std::function<int()>& position) {
    Ptr slide;
    if (!proc.step(10, [&] { slide = m_items.remove(position()); })) return;
    Slide* s = slide.get();
    if (!s->bkImageRef().isEmpty())
        proc.step(20, [&] { m_tour->Bkgds()->DecrRefCount(s->bkImageRef()); });
    if (s->hasCursor() && s->myCursor())
        proc.step(30, [&] { m_tour->CursorImages()->DecrRefCount(s->myCursor()->cursorKey()); });
    unlink(s);
    // Listeners may still look at the slide while they hear of its removal.
    m_orphans.push_back(slide);
    emit SlideRemoved(s);
    m_orphans.pop_back();
}

void Slides::CopySlide(Slide* sOrg, Slide* sDest) {
    Proc proc("slides.CopySlide");
    const QString before = sDest ? sDest->key : QString();
    Slide* copy = Add(m_tour->MakeKey(), before);
    copy->Init();
    copy->setBkImageRef(sOrg->bkImageRef());
    copy->setBkColor(sOrg->bkColor());
    copy->setHasCursor(sOrg->hasCursor());
    takeImageReferences(copy, sOrg);
    m_tour->setDirty(true);
    emit SlideCopied(copy, sDest);
}

Slide* Slides::DupSlide(Slide* sOrg) {
    Proc proc("slides.DupSlide");
    const QString before = sOrg->nextSlide() ? sOrg->nextSlide()->key : QString();
    Slide* dup = Add(m_tour->MakeKey(), before);
    dup->Init();
    if (!sOrg->bkImageRef().isEmpty()) {
        dup->setBkImageRef(sOrg->bkImageRef());
        dup->setBkColor(sOrg->bkColor());
        dup->setHasCursor(sOrg->hasCursor());
        takeImageReferences(dup, sOrg);
    } else {
        dup->setBkImageRef(QString());
    }
    return dup;
}

void Slides::takeImageReferences(Slide* copy, const Slide* sOrg) {
    if (!copy->bkImageRef().isEmpty()) m_tour->Bkgds()->IncrRefCount(copy->bkImageRef());
    if (copy->hasCursor() && sOrg->myCursor()) {
        const Cursor* from = sOrg->myCursor();
        auto cursor = std::make_unique<Cursor>();
        cursor->setCursorKey(from->cursorKey());
        cursor->setVisible(from->visible());
        cursor->setX(from->x());
        cursor->setXHot(from->xHot());
        cursor->setY(from->y());
        cursor->setYHot(from->yHot());
        copy->setMyCursor(std::move(cursor));
        m_tour->CursorImages()->IncrRefCount(from->cursorKey());
    }
}

void Slides::MoveSlide(Slide* sOrg, Slide* sDest) {
    Proc proc("slides.MoveSlide");
    if (sOrg == sDest) return;  // a slide cannot stand before itself
    const bool moved = proc.step(10, [&] {
        const QString destKey = sDest ? sDest->key : QString();
        if (!destKey.isEmpty()) m_items.positionOf(destKey, true);  // fail before taking it out
        Ptr slide = m_items.remove(sOrg->key);
        m_items.add(slide, sOrg->key, destKey);
        unlink(sOrg);
        if (sDest)
            linkBefore(sOrg, sDest);
        else
            linkLast(sOrg);
    });
    if (!moved) return;
    m_tour->setDirty(true);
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
    for (const auto& entry : m_items)
        if (entry.value.get() == s) return entry.value;
    for (const auto& orphan : m_orphans)
        if (orphan.get() == s) return orphan;
    return nullptr;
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
