#pragma once

#include <QPoint>
#include <functional>
#include <optional>

#include "capture/AccessibleLookup.h"
#include "model/CaptureRecorder.h"

class CaptureRemote;
class CapturePlatform;
class QDialog;
class QWidget;
class SlideNavigator;
class SlideViewer;
class ThumbViewer;
class Tour;

// "&Capturer..." (F6, and the camera button): the main window hides while capture mode
// lasts, each capture becomes a new last slide (one command each, so the window follows
// it), and the window comes back on the last capture. Where a frame can stand around the
// captured area (X11) capture mode is that frame; elsewhere (Wayland) the area is a
// region the author chose on a still picture of the screen, kept in the settings, and a
// small window stands in for the frame. Where nothing can capture it only says why. The
// main window only starts it.
class CaptureModeAction {
  public:
    // Shows a dialog modally and returns once it is closed.
    using DialogRunner = std::function<void(QDialog& dialog)>;

    struct Window {
        QWidget* window;
        SlideViewer* viewer;
        ThumbViewer* thumbs;
        const SlideNavigator* navigator;
        DialogRunner runDialog;
        // What the desktop's accessibility says lies under the pointer, for the step
        // proposed with each capture; none: no step is proposed.
        AccessibleLookup* lookup = nullptr;
        // Where `pelorama --capture` reaches capture mode while it lasts; none: nothing
        // from outside reaches it.
        CaptureRemote* remote = nullptr;
    };

    explicit CaptureModeAction(Window window);

    // Capture mode on the current tour; false when it did not start.
    bool run();
    // Turns one capture into a new last slide of the current tour. `click`, in the slide's
    // pixels, is where the left button went down for a capture made by a click.
    void record(const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
                const std::optional<QPoint>& click = std::nullopt);

  private:
    // A tour whose captures would not fit on the screen is told so; while it has no slide
    // the author may take the screen's size for it. False when capture must not start.
    static bool fitsTheScreen(Tour& tour);
    // The region captured where no frame can stand: the one kept in the settings when it
    // still fits the screen, else one the author chooses; none when they gave up.
    std::optional<QRect> startingRegion(CapturePlatform& platform, QSize size);
    // The author chooses the region on a still picture of the whole screen, starting
    // from `proposed`; the choice is kept in the settings. None when they gave up or the
    // screen could not be read (then they were told why).
    std::optional<QRect> chooseRegion(CapturePlatform& platform, QSize size,
                                      std::optional<QRect> proposed);
    // The step proposed for a capture at `slidePoint` (slide pixels) while the pointer is
    // at `screenPoint`: only when the author wants one and the desktop named what is there.
    std::optional<Balloon::State> proposedStep(const Tour& tour, QPoint slidePoint) const;

    Window m_window;
};
