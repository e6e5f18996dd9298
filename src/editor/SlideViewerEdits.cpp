#include "editor/SlideViewerEdits.h"

#include <algorithm>
#include <utility>

#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/SlideViewerHost.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/CaptureRecorder.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

SlideViewerEdits::SlideViewerEdits(SlideViewerHost& viewer)
    : QObject(viewer.hostWidget()), m_viewer(viewer) {}

Tour* SlideViewerEdits::tour() const {
    return m_viewer.CurrentSlide() ? m_viewer.tour() : nullptr;
}

QString SlideViewerEdits::currentKey() const {
    return m_viewer.CurrentSlide() ? m_viewer.CurrentSlide()->key() : QString();
}

void SlideViewerEdits::beginGesture() {
    ++m_gesture;
    m_scrolled = QPoint();
}

QPoint SlideViewerEdits::dragged(int dx, int dy) {
    return QPoint(dx, dy) - std::exchange(m_scrolled, QPoint());
}

void SlideViewerEdits::followDrag(const QRect& element, bool resized) {
    // The grip's square, which the pointer holds while resizing.
    constexpr int Corner = 16;
    m_scrolled += m_viewer.keepInView(element);
    if (resized)
        m_scrolled += m_viewer.keepInView(
            QRect(element.bottomRight() - QPoint(Corner - 1, Corner - 1), QSize(Corner, Corner)));
}

void SlideViewerEdits::dragBy(GeometryCommand command, const SlideRectangle& control, int dx,
                              int dy, bool resized) {
    Tour* t = tour();
    if (!t) return;
    const QPoint by = dragged(dx, dy);
    const QRect from = control.slideRect();
    const QRect geometry = resized ? m_viewer.resizedOnSlide(from, by.x(), by.y())
                                   : m_viewer.movedOnSlide(from, by.x(), by.y());
    ErrorEdge::run([&] { t->run(command(*t, currentKey(), geometry, m_gesture, resized)); });
    followDrag(control.slideRect(), resized);
}

void SlideViewerEdits::moveBalloonBy(int dx, int dy) {
    dragBy(SlideEdits::setBalloonGeometry, *m_viewer.balloon(), dx, dy, false);
}

void SlideViewerEdits::sizeBalloonBy(int dw, int dh) {
    dragBy(SlideEdits::setBalloonGeometry, *m_viewer.balloon(), dw, dh, true);
}

void SlideViewerEdits::moveNoteBy(int dx, int dy) {
    dragBy(SlideEdits::setNoteGeometry, *m_viewer.note(), dx, dy, false);
}

void SlideViewerEdits::sizeNoteBy(int dw, int dh) {
    dragBy(SlideEdits::setNoteGeometry, *m_viewer.note(), dw, dh, true);
}

void SlideViewerEdits::setBalloonArrow(qint32 position, qint32 size) {
    if (Tour* t = tour())
        ErrorEdge::run(
            [&] { t->run(SlideEdits::setBalloonArrow(*t, currentKey(), position, size)); });
}

void SlideViewerEdits::setBalloonColor(qint32 color) {
    if (Tour* t = tour())
        ErrorEdge::run([&] { t->run(SlideEdits::setBalloonColor(*t, currentKey(), color)); });
}

void SlideViewerEdits::setNoteColor(qint32 color) {
    if (Tour* t = tour())
        ErrorEdge::run([&] { t->run(SlideEdits::setNoteColor(*t, currentKey(), color)); });
}

void SlideViewerEdits::setBalloonText(const QString& rtf, quint64 session) {
    if (Tour* t = tour())
        ErrorEdge::run([&] { t->run(SlideEdits::setBalloonText(*t, currentKey(), rtf, session)); });
}

void SlideViewerEdits::setNoteText(const QString& rtf, quint64 session) {
    if (Tour* t = tour())
        ErrorEdge::run([&] { t->run(SlideEdits::setNoteText(*t, currentKey(), rtf, session)); });
}

void SlideViewerEdits::growToText(GeometryCommand command, const QRect& stored, int neededHeight) {
    Tour* t = tour();
    if (!t || neededHeight <= stored.height()) return;
    const QRect grown = m_viewer.resizedOnSlide(stored, 0, neededHeight - stored.height());
    if (grown == stored) return;
    // A step of its own, never folded into a drag.
    ErrorEdge::run([&] { t->run(command(*t, currentKey(), grown, 0, true)); });
}

void SlideViewerEdits::fitBalloonToText(int neededHeight) {
    if (!tour()) return;
    const Balloon& b = *m_viewer.CurrentSlide()->myBalloon();
    growToText(SlideEdits::setBalloonGeometry, QRect(b.x(), b.y(), b.BalWidth(), b.BalHeight()),
               neededHeight);
}

void SlideViewerEdits::fitNoteToText(int neededHeight) {
    if (!tour()) return;
    const Note& n = *m_viewer.CurrentSlide()->myNote();
    growToText(SlideEdits::setNoteGeometry, QRect(n.x(), n.y(), n.noteWidth(), n.noteHeight()),
               neededHeight);
}

void SlideViewerEdits::moveCursorTo(QPoint hotSpot) {
    if (Tour* t = tour())
        ErrorEdge::run(
            [&] { t->run(SlideEdits::moveCursor(*t, currentKey(), hotSpot, m_gesture)); });
}

void SlideViewerEdits::moveDestinationTo(QPoint hotSpot) {
    if (Tour* t = tour())
        ErrorEdge::run(
            [&] { t->run(SlideEdits::moveDestination(*t, currentKey(), hotSpot, m_gesture)); });
}

void SlideViewerEdits::alignCursorWithPrevious() {
    Tour* t = tour();
    const Slide* s = m_viewer.CurrentSlide();
    const Slide* previous = s ? s->PrevSlide() : nullptr;
    if (!t || !s->myCursor() || !previous || !previous->hasCursor() || !previous->myCursor())
        return;
    const QPoint at(previous->myCursor()->x(), previous->myCursor()->y());
    ErrorEdge::run([&] { t->run(SlideEdits::alignCursor(*t, currentKey(), at)); });
}

void SlideViewerEdits::alignCursorWithNext() {
    Tour* t = tour();
    const Slide* s = m_viewer.CurrentSlide();
    const Slide* next = s ? s->nextSlide() : nullptr;
    if (!t || !s->myCursor() || !next || !next->hasCursor() || !next->myCursor()) return;
    const QPoint at(next->myCursor()->x(), next->myCursor()->y());
    ErrorEdge::run([&] { t->run(SlideEdits::alignCursor(*t, currentKey(), at)); });
}

void SlideViewerEdits::chooseBackgroundColor() {
    Tour* t = tour();
    if (!t) return;
    // Cancelled: nothing changes.
    const auto color = Dialogs::current().askColor(m_viewer.CurrentSlide()->bkColor());
    if (!color) return;
    ErrorEdge::run([&] { t->run(SlideEdits::setBackgroundColor(*t, currentKey(), *color)); });
}

void SlideViewerEdits::pasteBackground(const Picture& pasted) {
    Tour* t = tour();
    if (!t) return;
    ErrorEdge::run([&] {
        auto command = CaptureRecorder(*t).pasteCommand(*m_viewer.CurrentSlide(), pasted);
        if (!command) {
            MessageBoxes::ask(
                QStringLiteral("Copie d'image impossible : taille différente de celle du tour"),
                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
            return;
        }
        t->run(std::move(command));
    });
}

SlideCopyActions::SliderState SlideViewerEdits::sliderState() const {
    // The slide slider runs over the tour and stands on the shown slide.
    Tour* t = m_viewer.tour();
    const Slide* s = m_viewer.CurrentSlide();
    const int count = t ? t->slides()->Count() : 1;
    const int position = t && s ? t->slides()->SlidePos(s) : 1;
    return {1, std::max(count, 1), std::max(position, 1)};
}

void SlideViewerEdits::copyBalloon() {
    Tour* t = tour();
    if (!t) return;
    ErrorEdge::run([&] {
        SlideCopyActions commands(*t, {}, m_runDialog);
        if (auto command =
                commands.CopyBalloon(m_viewer.hostWidget(), m_viewer.CurrentSlide(), sliderState()))
            t->run(std::move(command));
    });
}

void SlideViewerEdits::copyNote() {
    Tour* t = tour();
    if (!t) return;
    ErrorEdge::run([&] {
        SlideCopyActions commands(*t, {}, m_runDialog);
        if (auto command =
                commands.CopyNote(m_viewer.hostWidget(), m_viewer.CurrentSlide(), sliderState()))
            t->run(std::move(command));
    });
}

void SlideViewerEdits::copyCursor() {
    Tour* t = tour();
    if (!t) return;
    ErrorEdge::run([&] {
        SlideCopyActions commands(*t, {}, m_runDialog);
        if (auto command =
                commands.CopyCursor(m_viewer.hostWidget(), m_viewer.CurrentSlide(), sliderState()))
            t->run(std::move(command));
    });
}
