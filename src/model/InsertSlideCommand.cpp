#include "model/InsertSlideCommand.h"

#include "model/Tour.h"

InsertSlideCommand::InsertSlideCommand(Tour& tour, const QString& text,
                                       std::shared_ptr<Slide> slide, const QString& beforeKey,
                                       SlideImages::Held incoming, Announce announce)
    : TourCommand(tour, text),
      m_slide(std::move(slide)),
      m_before(beforeKey),
      m_held(std::move(incoming)),
      m_announce(announce) {}

QString InsertSlideCommand::apply() {
    Slides& slides = *tour().slides();
    Slide* before = m_before.isEmpty() ? nullptr : slides.Item(m_before);
    SlideImages::take(tour(), *m_slide, m_held);
    try {
        slides.insert(m_slide, m_before);
    } catch (...) {
        SlideImages::release(tour(), *m_slide);
        throw;
    }
    m_held = {};
    if (m_announce == Announce::Copied) slides.announceCopy(m_slide.get(), before);
    return m_slide->key();
}

QString InsertSlideCommand::revert() {
    const Slide* next = m_slide->nextSlide();
    const Slide* previous = m_slide->PrevSlide();
    const QString focus = next ? next->key() : previous ? previous->key() : QString();
    m_held = SlideImages::release(tour(), *m_slide);
    tour().slides()->take(m_slide->key());
    return focus;
}
