#include "app/SlideNavigator.h"

#include <algorithm>

#include "frame/Trace.h"
#include "model/Tour.h"

SlideNavigator::SlideNavigator(QObject* parent) : QObject(parent) {}

void SlideNavigator::setTour(Tour* tour) {
    if (m_tour) {
        disconnect(m_tour, nullptr, this, nullptr);
        disconnect(m_tour->slides(), nullptr, this, nullptr);
    }
    m_tour = tour;
    m_current = nullptr;
    m_position = 0;
    if (tour) {
        connect(tour, &Tour::CommandApplied, this, &SlideNavigator::follow);
        connect(tour->slides(), &Slides::SlideRemoved, this, &SlideNavigator::onSlideRemoved);
    }
    announce(count() > 0 ? tour->slides()->Item(1) : nullptr);
}

Slide* SlideNavigator::current() const {
    return m_current;
}

int SlideNavigator::position() const {
    return m_tour && m_current ? m_tour->slides()->SlidePos(m_current) : 0;
}

int SlideNavigator::count() const {
    return m_tour ? m_tour->slides()->Count() : 0;
}

void SlideNavigator::first() {
    goTo(1);
}

void SlideNavigator::previous() {
    if (position() >= 2) goTo(position() - 1);
}

void SlideNavigator::next() {
    if (m_current) goTo(position() + 1);
}

void SlideNavigator::last() {
    goTo(count());
}

void SlideNavigator::goTo(int position) {
    if (count() == 0) return;
    moveTo(m_tour->slides()->Item(std::clamp(position, 1, count())));
}

void SlideNavigator::goTo(const QString& key) {
    if (!m_tour || key.isEmpty()) return;
    if (Slide* s = m_tour->slides()->find(key)) moveTo(s);
}

void SlideNavigator::moveTo(Slide* s) {
    if (s != m_current) announce(s);
}

void SlideNavigator::announce(Slide* s) {
    m_current = s;
    m_position = position();
    emit currentChanged(s, m_position);
}

void SlideNavigator::onSlideRemoved(Slide* s) {
    // The command is not over: the next slide is chosen once it is (follow).
    if (s == m_current) m_current = nullptr;
}

void SlideNavigator::follow(const QString& focusKey) {
    Trace trace(focusKey);
    const Slides& slides = *m_tour->slides();
    Slide* target = focusKey.isEmpty() ? nullptr : slides.find(focusKey);
    if (!target && m_current && slides.SlidePos(m_current) > 0) target = m_current;
    if (!target && slides.Count() > 0)
        target = slides.Item(std::clamp(m_position, 1, int(slides.Count())));
    announce(target);
}
