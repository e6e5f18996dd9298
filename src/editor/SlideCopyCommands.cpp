#include "editor/SlideCopyCommands.h"

#include <QWidget>
#include <memory>

#include "editor/frmCopyBallNote.h"
#include "editor/frmCopyOrMove.h"
#include "frame/MessageBoxes.h"
#include "frame/Proc.h"
#include "model/Tour.h"

namespace {
// How far right of and below the main window's corner the copy or move dialog opens.
constexpr int DialogOffset = 10;
}  // namespace

SlideCopyCommands::SlideCopyCommands(Tour& tour, ThumbScroller ensureThumbVisible, DialogRunner run)
    : m_tour(tour), m_ensureThumbVisible(std::move(ensureThumbVisible)), m_run(std::move(run)) {}

void SlideCopyCommands::showModal(QDialog& dialog) {
    dialog.exec();
}

bool SlideCopyCommands::CopySlide(QWidget* mainWindow, Slide* current, const SliderState& slider) {
    return runSlideCommand(mainWindow, current, slider, SlideAction::Copy);
}

bool SlideCopyCommands::MoveSlide(QWidget* mainWindow, Slide* current, const SliderState& slider) {
    return runSlideCommand(mainWindow, current, slider, SlideAction::Move);
}

bool SlideCopyCommands::runSlideCommand(QWidget* mainWindow, Slide* current,
                                        const SliderState& slider, SlideAction action) {
    Proc proc(action == SlideAction::Copy ? "SlideCopyCommands.CopySlide"
                                          : "SlideCopyCommands.MoveSlide");
    if (!current || !m_tour.slides()) return false;
    frmCopyOrMove dialog(slider.minimum, slider.maximum, slider.value, m_tour.slides()->Count(),
                         mainWindow);
    dialog.setWindowTitle(action == SlideAction::Copy ? copySlideCaption() : moveSlideCaption());
    if (mainWindow)
        dialog.move(mainWindow->frameGeometry().topLeft() + QPoint(DialogOffset, DialogOffset));
    if (m_ensureThumbVisible)
        QObject::connect(&dialog, &frmCopyOrMove::EnsureThumbVisible, m_ensureThumbVisible);
    m_run(dialog);
    if (!dialog.confirmed()) return false;
    return copyOrMoveSlide(m_tour, current, action, dialog.atEnd(), dialog.position());
}

bool SlideCopyCommands::copyOrMoveSlide(Tour& tour, Slide* current, SlideAction action, bool atEnd,
                                        int position) {
    Proc proc("SlideCopyCommands.copyOrMoveSlide", atEnd, position);
    Slides* slides = tour.slides();
    if (!current || !slides) return false;
    Slide* before = nullptr;
    if (!atEnd && !proc.step(10, [&] { before = slides->Item(position); })) return false;
    // A slide cannot stand before itself: moving it onto its own position changes nothing.
    if (action == SlideAction::Move && before == current) return false;
    bool done = false;
    proc.step(20, [&] {
        if (action == SlideAction::Copy)
            slides->CopySlide(current, before);
        else
            slides->MoveSlide(current, before);
        done = true;
    });
    return done;
}

int SlideCopyCommands::askTarget(QWidget* viewer, const SliderState& slider,
                                 const QString& caption) {
    frmCopyBallNote dialog(slider.minimum, slider.maximum, slider.value, viewer);
    dialog.setWindowTitle(caption);
    if (m_ensureThumbVisible)
        QObject::connect(&dialog, &frmCopyBallNote::EnsureThumbVisible, m_ensureThumbVisible);
    m_run(dialog);
    return dialog.confirmed() ? dialog.position() : 0;
}

bool SlideCopyCommands::CopyBalloon(QWidget* viewer, Slide* current, const SliderState& slider) {
    return runAnnotationCommand(viewer, current, slider, Annotation::Balloon);
}

bool SlideCopyCommands::CopyNote(QWidget* viewer, Slide* current, const SliderState& slider) {
    return runAnnotationCommand(viewer, current, slider, Annotation::Note);
}

bool SlideCopyCommands::runAnnotationCommand(QWidget* viewer, Slide* current,
                                             const SliderState& slider, Annotation annotation) {
    const bool balloon = annotation == Annotation::Balloon;
    Proc proc(balloon ? "SlideCopyCommands.CopyBalloon" : "SlideCopyCommands.CopyNote");
    if (!current || !m_tour.slides()) return false;
    if (m_tour.slides()->Count() == 1) {
        MessageBoxes::ask(balloon ? QStringLiteral("Copie de bulle impossible : une seule vue "
                                                   "dans le tour.")
                                  : QStringLiteral("Copie de note impossible : une seule vue "
                                                   "dans le tour."),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return false;
    }
    const int position = askTarget(viewer, slider, balloon ? balloonCaption() : noteCaption());
    if (position == 0) return false;
    return balloon ? copyBalloon(m_tour, current, position) : copyNote(m_tour, current, position);
}

bool SlideCopyCommands::CopyCursor(QWidget* viewer, Slide* current, const SliderState& slider) {
    Proc proc("SlideCopyCommands.CopyCursor");
    if (!current || !m_tour.slides()) return false;
    const int position = askTarget(viewer, slider, cursorCaption());
    if (position == 0) return false;
    return copyCursor(m_tour, current, position);
}

Slide* SlideCopyCommands::targetSlide(Tour& tour, Slide* current, int position) {
    Proc proc("SlideCopyCommands.targetSlide", position);
    Slide* target = nullptr;
    if (!current || !tour.slides()) return nullptr;
    proc.step(10, [&] { target = tour.slides()->Item(position); });
    return target == current ? nullptr : target;
}

bool SlideCopyCommands::copyBalloon(Tour& tour, Slide* current, int position) {
    Proc proc("SlideCopyCommands.copyBalloon", position);
    Slide* target = targetSlide(tour, current, position);
    if (!target) return false;
    const Balloon& from = *current->myBalloon();
    Balloon& to = *target->myBalloon();
    to.setArrowPos(from.ArrowPos());
    to.setArrowSize(from.ArrowSize());
    to.setBalHeight(from.BalHeight());
    to.setBalWidth(from.BalWidth());
    to.setColor(from.color());
    to.setRtfText(from.rtfText());
    to.setVisible(from.visible());
    to.setX(from.x());
    to.setY(from.y());
    tour.setDirty(true);
    return true;
}

bool SlideCopyCommands::copyNote(Tour& tour, Slide* current, int position) {
    Proc proc("SlideCopyCommands.copyNote", position);
    Slide* target = targetSlide(tour, current, position);
    if (!target) return false;
    const Note& from = *current->myNote();
    Note& to = *target->myNote();
    to.setNoteHeight(from.noteHeight());
    to.setNoteWidth(from.noteWidth());
    to.setColor(from.color());
    to.setRtfText(from.rtfText());
    to.setVisible(from.visible());
    to.setX(from.x());
    to.setY(from.y());
    tour.setDirty(true);
    return true;
}

bool SlideCopyCommands::copyCursor(Tour& tour, Slide* current, int position) {
    Proc proc("SlideCopyCommands.copyCursor", position);
    // Only a slide that shows a cursor has one to give.
    if (!current || !current->hasCursor() || !current->myCursor()) return false;
    Slide* target = targetSlide(tour, current, position);
    if (!target) return false;
    const Cursor& from = *current->myCursor();

    // The reference on the copied image is taken before the target's old one is let go,
    // so that an image both slides use can never leave the store in between.
    tour.CursorImages()->IncrRefCount(from.cursorKey());
    if (target->hasCursor() && target->myCursor())
        tour.CursorImages()->DecrRefCount(target->myCursor()->cursorKey());
    else
        target->setMyCursor(std::make_unique<Cursor>());
    target->setHasCursor(true);

    Cursor& to = *target->myCursor();
    to.setCursorKey(from.cursorKey());
    to.setVisible(from.visible());
    to.setX(from.x());
    to.setXHot(from.xHot());
    to.setY(from.y());
    to.setYHot(from.yHot());
    tour.setDirty(true);
    return true;
}
