#include "app/SlideCommands.h"

#include "app/general.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

SlideCommands::SlideCommands(Context context) : m_context(std::move(context)) {}

Slide* SlideCommands::current() const {
    return CurrentTour ? m_context.viewer->CurrentSlide() : nullptr;
}

void SlideCommands::NewSlide() {
    if (!CurrentTour) return;
    Tour& tour = *CurrentTour;
    const Slide* s = tour.slides()->Count() > 0 ? current() : nullptr;
    ErrorEdge::run([&] { tour.run(SlideEdits::newSlide(tour, s ? s->key : QString())); });
}

void SlideCommands::Duplicate() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::duplicateSlide(tour, s->key)); });
}

void SlideCommands::Delete() {
    // No question: the deletion can be undone.
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::deleteSlide(tour, s->key)); });
}

void SlideCommands::CopyOrMove(bool move) {
    Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ThumbViewer* thumbs = m_context.thumbs;
    ErrorEdge::run([&] {
        SlideCopyCommands commands(
            tour, [thumbs](int position) { thumbs->EnsureThumbVisible(position); },
            m_context.dialogRunner());
        auto command = move ? commands.MoveSlide(m_context.window, s, m_context.slider())
                            : commands.CopySlide(m_context.window, s, m_context.slider());
        if (command) tour.run(std::move(command));
    });
}

void SlideCommands::MaskToggle() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    ErrorEdge::run([&] { tour.run(SlideEdits::setMasked(tour, s->key, !s->Masked())); });
}

void SlideCommands::ToggleBalloon() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myBalloon()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setBalloonVisible(tour, s->key, visible)); });
}

void SlideCommands::ToggleNote() {
    const Slide* s = current();
    if (!s) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myNote()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setNoteVisible(tour, s->key, visible)); });
}

void SlideCommands::ToggleCursor() {
    const Slide* s = current();
    if (!s || !s->hasCursor() || !s->myCursor()) return;
    Tour& tour = *CurrentTour;
    const bool visible = !s->myCursor()->visible();
    ErrorEdge::run([&] { tour.run(SlideEdits::setCursorVisible(tour, s->key, visible)); });
}
