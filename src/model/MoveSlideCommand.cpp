#include "model/MoveSlideCommand.h"

#include "model/Tour.h"

MoveSlideCommand::MoveSlideCommand(Tour& tour, const QString& text, const QString& key,
                                   const QString& beforeKey)
    : TourCommand(tour, text), m_key(key), m_before(beforeKey) {}

void MoveSlideCommand::moveBefore(const QString& beforeKey) {
    Slides& slides = *tour().slides();
    Slide* s = slides.Item(m_key);
    slides.MoveSlide(s, beforeKey.isEmpty() ? nullptr : slides.Item(beforeKey));
}

QString MoveSlideCommand::apply() {
    const Slide* next = tour().slides()->Item(m_key)->nextSlide();
    m_oldNext = next ? next->key() : QString();
    moveBefore(m_before);
    return m_key;
}

QString MoveSlideCommand::revert() {
    moveBefore(m_oldNext);
    return m_key;
}
