#include "model/DeleteSlideCommand.h"

#include "model/Tour.h"

DeleteSlideCommand::DeleteSlideCommand(Tour& tour, const QString& text, const QString& key)
    : TourCommand(tour, text), m_key(key) {}

QString DeleteSlideCommand::apply() {
    Slides& slides = *tour().slides();
    Slide* s = slides.Item(m_key);
    const Slide* next = s->nextSlide();
    const Slide* previous = s->PrevSlide();
    m_next = next ? next->key() : QString();
    const QString focus = next ? next->key() : previous ? previous->key() : QString();
    m_slide = slides.share(s);
    m_held = SlideImages::release(tour(), *s);
    slides.take(m_key);
    return focus;
}

QString DeleteSlideCommand::revert() {
    SlideImages::take(tour(), *m_slide, m_held);
    try {
        tour().slides()->insert(m_slide, m_next);
    } catch (...) {
        m_held = SlideImages::release(tour(), *m_slide);
        throw;
    }
    m_held = {};
    m_slide.reset();
    return m_key;
}
