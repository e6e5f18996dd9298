#include "app/SlideActions.h"

#include "app/general.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

SlideActions::SlideActions(Context context) : m_context(std::move(context)) {}

Slide* SlideActions::current() const {
    return CurrentTour ? m_context.viewer->CurrentSlide() : nullptr;
}

void SlideActions::NewSlide() {
    if (!CurrentTour) return;
    Tour& tour = *CurrentTour;
    const Slide* s = tour.slides()->Count() > 0 ? current() : nullptr;
    ErrorEdge::run([&] { tour.run(SlideEdits::newSlide(tour, s ? s->key() : QString())); });
}

void SlideActions::Duplicate() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::duplicateSlide(tour, s->key())); });
}

void SlideActions::Delete() {
    // No question: the deletion can be undone.
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::deleteSlide(tour, s->key())); });
}

void SlideActions::CopyOrMove(bool move) {
    Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ThumbViewer* thumbs = m_context.thumbs;
    ErrorEdge::run([&] {
        SlideCopyActions commands(
            tour, [thumbs](int position) { thumbs->EnsureThumbVisible(position); },
            m_context.dialogRunner());
        auto command = move ? commands.MoveSlide(m_context.window, s, m_context.slider())
                            : commands.CopySlide(m_context.window, s, m_context.slider());
        if (command) tour.run(std::move(command));
    });
}

void SlideActions::MaskToggle() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::setMasked(tour, s->key(), !s->Masked())); });
}

void SlideActions::ToggleBalloon() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myBalloon()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setBalloonVisible(tour, s->key(), visible)); });
}

void SlideActions::ToggleNote() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myNote()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setNoteVisible(tour, s->key(), visible)); });
}

void SlideActions::ToggleCursor() {
    const Slide* s = current();
    if (!s || !s->hasCursor() || !s->myCursor()) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myCursor()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setCursorVisible(tour, s->key(), visible)); });
}
