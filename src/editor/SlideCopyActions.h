#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "model/TourCommand.h"

class QDialog;
class QWidget;
class Slide;
class Tour;

// The commands that copy or move a slide to a position, and copy a slide's balloon, note
// or cursor to another slide. Each asks for the position in its dialog, opened on the
// slide slider's range and value, and gives the command to run when the author
// confirms (none otherwise, or when there is nothing to do). The commands are also
// offered without a dialog.
//
// Main window ("C&opier...", "Dé&placer"; UpdateControls afterwards):
//     SlideCopyActions commands(*CurrentTour,
//                                [this](int p) { ThumbViewer1->EnsureThumbVisible(p); });
//     if (auto command = commands.CopySlide(this, SlideViewer1->CurrentSlide(), slider))
//         CurrentTour->run(std::move(command));
class SlideCopyActions {
  public:
    struct SliderState {
        int minimum = 1;
        int maximum = 1;
        int value = 1;
    };
    enum class SlideAction { Copy, Move };

    // Brings the thumbnail at a 1-based position into view.
    using ThumbScroller = std::function<void(int position)>;
    // Shows a loaded dialog modally; returns once the dialog has hidden itself.
    using DialogRunner = std::function<void(QDialog& dialog)>;

    explicit SlideCopyActions(Tour& tour, ThumbScroller ensureThumbVisible = {},
                              DialogRunner run = showModal);

    using Command = std::unique_ptr<TourCommand>;

    // The dialog opens owned by the main window, centred over it.
    Command CopySlide(QWidget* mainWindow, Slide* current, const SliderState& slider);
    Command MoveSlide(QWidget* mainWindow, Slide* current, const SliderState& slider);
    // The dialog opens owned by the viewer.
    Command CopyBalloon(QWidget* viewer, Slide* current, const SliderState& slider);
    Command CopyNote(QWidget* viewer, Slide* current, const SliderState& slider);
    Command CopyCursor(QWidget* viewer, Slide* current, const SliderState& slider);

    // Without the dialog. Positions are 1-based; a target that is the current slide
    // gives nothing to do.
    static Command copyOrMoveSlide(Tour& tour, Slide* current, SlideAction action, bool atEnd,
                                   int position);
    static Command copyBalloon(Tour& tour, Slide* current, int position);
    static Command copyNote(Tour& tour, Slide* current, int position);
    static Command copyCursor(Tour& tour, Slide* current, int position);

    static void showModal(QDialog& dialog);

    static QString balloonCaption() { return QStringLiteral("Copier la bulle vers ..."); }
    static QString noteCaption() { return QStringLiteral("Copier la note vers ..."); }
    static QString cursorCaption() { return QStringLiteral("Copier le curseur vers ..."); }
    static QString copySlideCaption() { return QStringLiteral("Copier la diapositive"); }
    static QString moveSlideCaption() { return QStringLiteral("Déplacer la diapositive"); }

  private:
    enum class Annotation { Balloon, Note };

    Command askSlideCommand(QWidget* mainWindow, Slide* current, const SliderState& slider,
                            SlideAction action);
    Command askAnnotationCommand(QWidget* viewer, Slide* current, const SliderState& slider,
                                 Annotation annotation);
    // The confirmed target position, or 0 when the author did not confirm.
    int askTarget(QWidget* viewer, const SliderState& slider, const QString& caption);
    static Slide* targetSlide(Tour& tour, Slide* current, int position);

    Tour& m_tour;
    ThumbScroller m_ensureThumbVisible;
    DialogRunner m_run;
};
