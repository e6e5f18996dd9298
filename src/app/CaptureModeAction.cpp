#include "app/CaptureModeAction.h"

#include <QApplication>
#include <QDialog>

#include "app/SlideNavigator.h"
#include "app/frmCapture.h"
#include "app/general.h"
#include "capture/CapturePlatformFactory.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/Tour.h"

CaptureModeAction::CaptureModeAction(Window window) : m_window(std::move(window)) {}

bool CaptureModeAction::run() {
    Tour* tour = currentTour();
    if (!tour) return false;
    const std::unique_ptr<CapturePlatform> platform = CapturePlatformFactory::create();
    if (!platform) {
        MessageBoxes::ask(QStringLiteral("La capture d'écran nécessite une session X11."),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return false;
    }
    m_window.window->hide();
    {
        frmCapture overlay(
            *platform, QSize(tour->SizeX(), tour->SizeY()),
            [this](const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
                   const std::optional<QPoint>& click) { record(snapshot, cursor, click); });
        m_window.runDialog(overlay);
    }
    m_window.window->show();
    // The strip did not redraw while the window was hidden.
    m_window.thumbs->Refresh();
    m_window.thumbs->EnsureThumbVisible(m_window.navigator->position());
    return true;
}

void CaptureModeAction::record(const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
                               [[maybe_unused]] const std::optional<QPoint>& click) {
    // The click has placed the cursor already; the slide has nowhere yet to keep it.
    Trace trace;
    Tour* tour = currentTour();
    if (!tour) return;
    if (ErrorEdge::run([&] {
            auto command = CaptureRecorder(*tour).captureCommand(snapshot, cursor);
            // The viewer shows the new slide at once: it takes the screen as it is rather
            // than decode what was just compressed.
            m_window.viewer->offerBackground(command->slide()->bkImageRef(), snapshot);
            tour->run(std::move(command));
        }))
        QApplication::beep();
}
