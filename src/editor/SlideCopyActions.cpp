#include "editor/SlideCopyActions.h"

#include <QWidget>
#include <memory>

#include "editor/frmCopyBallNote.h"
#include "editor/frmCopyOrMove.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

SlideCopyActions::SlideCopyActions(Tour& tour, ThumbScroller ensureThumbVisible, DialogRunner run)
    : m_tour(tour), m_ensureThumbVisible(std::move(ensureThumbVisible)), m_run(std::move(run)) {}

void SlideCopyActions::showModal(QDialog& dialog) {
    dialog.exec();
}

SlideCopyActions::Command SlideCopyActions::CopySlide(QWidget* mainWindow, Slide* current,
                                                      const SliderState& slider) {
    return askSlideCommand(mainWindow, current, slider, SlideAction::Copy);
}

SlideCopyActions::Command SlideCopyActions::MoveSlide(QWidget* mainWindow, Slide* current,
                                                      const SliderState& slider) {
    return askSlideCommand(mainWindow, current, slider, SlideAction::Move);
}

SlideCopyActions::Command SlideCopyActions::askSlideCommand(QWidget* mainWindow, Slide* current,
                                                            const SliderState& slider,
                                                            SlideAction action) {
    Trace trace;
    if (!current || !m_tour.slides()) return nullptr;
    frmCopyOrMove dialog(slider.minimum, slider.maximum, slider.value, m_tour.slides()->Count(),
                         mainWindow);
    dialog.setWindowTitle(action == SlideAction::Copy ? copySlideCaption() : moveSlideCaption());
    if (m_ensureThumbVisible)
        QObject::connect(&dialog, &frmCopyOrMove::EnsureThumbVisible, m_ensureThumbVisible);
    m_run(dialog);
    if (!dialog.confirmed()) return nullptr;
    return copyOrMoveSlide(m_tour, current, action, dialog.atEnd(), dialog.position());
}

SlideCopyActions::Command SlideCopyActions::copyOrMoveSlide(Tour& tour, Slide* current,
                                                            SlideAction action, bool atEnd,
                                                            int position) {
    Trace trace(atEnd, position);
    Slides* slides = tour.slides();
    if (!current || !slides) return nullptr;
    Slide* before = atEnd ? nullptr : slides->Item(position);
    // A slide cannot stand before itself: moving it onto its own position changes nothing.
    if (action == SlideAction::Move && before == current) return nullptr;
    const QString beforeKey = before ? before->key() : QString();
    return action == SlideAction::Copy ? SlideEdits::copySlide(tour, current->key(), beforeKey)
                                       : SlideEdits::moveSlide(tour, current->key(), beforeKey);
}

int SlideCopyActions::askTarget(QWidget* viewer, const SliderState& slider,
                                const QString& caption) {
    frmCopyBallNote dialog(slider.minimum, slider.maximum, slider.value, viewer);
    dialog.setWindowTitle(caption);
    if (m_ensureThumbVisible)
        QObject::connect(&dialog, &frmCopyBallNote::EnsureThumbVisible, m_ensureThumbVisible);
    m_run(dialog);
    return dialog.confirmed() ? dialog.position() : 0;
}

SlideCopyActions::Command SlideCopyActions::CopyBalloon(QWidget* viewer, Slide* current,
                                                        const SliderState& slider) {
    return askAnnotationCommand(viewer, current, slider, Annotation::Balloon);
}

SlideCopyActions::Command SlideCopyActions::CopyNote(QWidget* viewer, Slide* current,
                                                     const SliderState& slider) {
    return askAnnotationCommand(viewer, current, slider, Annotation::Note);
}

SlideCopyActions::Command SlideCopyActions::askAnnotationCommand(QWidget* viewer, Slide* current,
                                                                 const SliderState& slider,
                                                                 Annotation annotation) {
    const bool balloon = annotation == Annotation::Balloon;
    Trace trace(balloon);
    if (!current || !m_tour.slides()) return nullptr;
    if (m_tour.slides()->Count() == 1) {
        MessageBoxes::ask(balloon ? QStringLiteral("Copie de bulle impossible : une seule vue "
                                                   "dans le tour.")
                                  : QStringLiteral("Copie de note impossible : une seule vue "
                                                   "dans le tour."),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return nullptr;
    }
    const int position = askTarget(viewer, slider, balloon ? balloonCaption() : noteCaption());
    if (position == 0) return nullptr;
    return balloon ? copyBalloon(m_tour, current, position) : copyNote(m_tour, current, position);
}

SlideCopyActions::Command SlideCopyActions::CopyCursor(QWidget* viewer, Slide* current,
                                                       const SliderState& slider) {
    Trace trace;
    if (!current || !m_tour.slides()) return nullptr;
    const int position = askTarget(viewer, slider, cursorCaption());
    if (position == 0) return nullptr;
    return copyCursor(m_tour, current, position);
}

Slide* SlideCopyActions::targetSlide(Tour& tour, Slide* current, int position) {
    if (!current || !tour.slides()) return nullptr;
    Slide* target = tour.slides()->Item(position);
    return target == current ? nullptr : target;
}

SlideCopyActions::Command SlideCopyActions::copyBalloon(Tour& tour, Slide* current, int position) {
    Slide* target = targetSlide(tour, current, position);
    return target ? SlideEdits::copyBalloon(tour, current->key(), target->key()) : nullptr;
}

SlideCopyActions::Command SlideCopyActions::copyNote(Tour& tour, Slide* current, int position) {
    Slide* target = targetSlide(tour, current, position);
    return target ? SlideEdits::copyNote(tour, current->key(), target->key()) : nullptr;
}

SlideCopyActions::Command SlideCopyActions::copyCursor(Tour& tour, Slide* current, int position) {
    // Only a slide that shows a cursor has one to give.
    if (!current || !current->hasCursor() || !current->myCursor()) return nullptr;
    Slide* target = targetSlide(tour, current, position);
    return target ? SlideEdits::copyCursor(tour, current->key(), target->key()) : nullptr;
}
