#pragma once

#include <functional>

#include "editor/SlideCopyActions.h"

class QWidget;
class Slide;
class SlideViewer;
class ThumbViewer;

// The main window's commands on slides: new, duplicate, delete, copy or move, mask,
// and showing or hiding the balloon, the note and the cursor. Each runs as one command
// on the current tour's undo stack, under the error convention; the window follows the
// tour's CommandApplied to show the slide concerned.
class SlideActions {
  public:
    struct Context {
        QWidget* window;
        SlideViewer* viewer;
        ThumbViewer* thumbs;
        // The slide slider's range and value.
        std::function<SlideCopyActions::SliderState()> slider;
        // How the copy and move dialogs are shown.
        std::function<SlideCopyActions::DialogRunner()> dialogRunner;
    };

    explicit SlideActions(Context context);

    // An empty slide before the current one (at the end when there is none).
    void NewSlide();
    // A copy right after the current slide.
    void Duplicate();
    void Delete();
    void CopyOrMove(bool move);
    void MaskToggle();
    void ToggleBalloon();
    void ToggleNote();
    void ToggleCursor();

  private:
    Slide* current() const;

    Context m_context;
};
