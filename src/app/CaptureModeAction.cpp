#include "app/CaptureModeAction.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include "app/CaptureRegionChooser.h"
#include "app/CaptureRemote.h"
#include "app/SlideNavigator.h"
#include "app/StepAside.h"
#include "app/frmCapture.h"
#include "app/frmRegionCapture.h"
#include "app/general.h"
#include "capture/CaptureModeSettings.h"
#include "capture/CapturePlatformFactory.h"
#include "capture/StepBalloon.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

namespace {

// How far the pointer may be from where the desktop was last asked about for its answer
// still to name what the capture shows.
constexpr int SamePlace = 8;

}  // namespace

CaptureModeAction::CaptureModeAction(Window window) : m_window(std::move(window)) {}

bool CaptureModeAction::run() {
    Tour* tour = currentTour();
    if (!tour) return false;
    const std::unique_ptr<CapturePlatform> platform = CapturePlatformFactory::create();
    if (!platform) {
        MessageBoxes::ask(CapturePlatformFactory::unavailableReason(), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Exclamation);
        return false;
    }
    if (!fitsTheScreen(*tour)) return false;
    const QSize size(tour->SizeX(), tour->SizeY());
    m_window.window->hide();
    const auto back = qScopeGuard([this] {
        m_window.window->show();
        // The strip did not redraw while the window was hidden.
        m_window.thumbs->Refresh();
        m_window.thumbs->EnsureThumbVisible(m_window.navigator->position());
    });
    std::optional<QRect> region;
    if (!platform->abilities().frame) {
        region = startingRegion(*platform, size);
        if (!region) return false;
        // Without a frame the pointer's place is not the desktop's to tell either: no step
        // is proposed from what lies under it.
        m_window.lookup = nullptr;
    }
    // The desktop is asked what lies under the pointer each time it comes to rest.
    QTimer pointerWatch;
    QPoint lastPointer(-1, -1);
    if (m_window.lookup && CaptureModeSettings::proposeStepText()) {
        AccessibleLookup& asked = *m_window.lookup;
        QObject::connect(&pointerWatch, &QTimer::timeout, [&] {
            const QPoint now = QCursor::pos();
            if (now == lastPointer) return;
            lastPointer = now;
            asked.pointerRested(now);
        });
        pointerWatch.start(40);
    }
    const frmCapture::Recorder recorder =
        [this](const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
               const std::optional<QPoint>& click) { record(snapshot, cursor, click); };
    const auto detach = qScopeGuard([this] {
        if (m_window.remote) m_window.remote->setHandler(nullptr);
    });
    if (region) {
        frmRegionCapture mode(*platform, *region, recorder, [&, this]() -> std::optional<QRect> {
            return chooseRegion(*platform, size, mode.region());
        });
        if (m_window.remote) m_window.remote->setHandler([&mode] { return mode.captureNow(); });
        m_window.runDialog(mode);
    } else {
        frmCapture overlay(*platform, size, recorder);
        if (m_window.remote)
            m_window.remote->setHandler([&overlay] { return overlay.captureNow(); });
        m_window.runDialog(overlay);
    }
    return true;
}

bool CaptureModeAction::fitsTheScreen(Tour& tour) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return true;
    const QSize room = screen->size();
    const QSize wanted(tour.SizeX(), tour.SizeY());
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) return true;
    const QString says = QStringLiteral("La taille de capture (%1 × %2) dépasse l'écran (%3 × %4).")
                             .arg(wanted.width())
                             .arg(wanted.height())
                             .arg(room.width())
                             .arg(room.height());
    // The slides already captured keep the tour's size: capture stops there.
    if (tour.slides()->Count() > 0) {
        MessageBoxes::ask(says, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return false;
    }
    const MessageBoxes::Answer answer = MessageBoxes::ask(
        says + QStringLiteral("\r\n\r\nCapturer à la taille de l'écran ?"),
        MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question,
        {{MessageBoxes::Answer::Yes, QStringLiteral("Prendre la taille de l'écran")},
         {MessageBoxes::Answer::No, QStringLiteral("Annuler")}});
    if (answer != MessageBoxes::Answer::Yes) return false;
    Tour::Options options = tour.options();
    options.sizeX = qint16(room.width());
    options.sizeY = qint16(room.height());
    tour.run(std::make_unique<TourOptionsCommand>(tour, QStringLiteral("la taille des captures"),
                                                  options));
    return true;
}

std::optional<QRect> CaptureModeAction::startingRegion(CapturePlatform& platform, QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->geometry() : QRect();
    if (const std::optional<QRect> kept = CaptureModeSettings::capturedRegion()) {
        const QRect region(kept->topLeft(), size);
        if (room.contains(region)) return region;
    }
    return chooseRegion(platform, size, std::nullopt);
}

std::optional<QRect> CaptureModeAction::chooseRegion(CapturePlatform& platform, QSize size,
                                                     std::optional<QRect> proposed) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    StepAside::wait();
    QImage still;
    try {
        still = platform.screen().grab(screen->geometry());
    } catch (const PeloramaError& error) {
        MessageBoxes::ask(error.description(), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Exclamation);
        return std::nullopt;
    }
    // The still covers the screen from its top-left corner, which the chooser counts as 0, 0.
    const QPoint origin = screen->geometry().topLeft();
    CaptureRegionChooser chooser(
        still, size, proposed ? std::optional(proposed->translated(-origin)) : std::nullopt);
    m_window.runDialog(chooser);
    if (chooser.result() != QDialog::Accepted) return std::nullopt;
    const QRect region = chooser.region().translated(origin);
    CaptureModeSettings::setCapturedRegion(region);
    return region;
}

std::optional<Balloon::State> CaptureModeAction::proposedStep(const Tour& tour,
                                                              QPoint slidePoint) const {
    if (!m_window.lookup || !CaptureModeSettings::proposeStepText()) return std::nullopt;
    const std::optional<AccessibleHit> hit = m_window.lookup->latest();
    if (!hit || (hit->point - QCursor::pos()).manhattanLength() > SamePlace) return std::nullopt;
    const QString sentence = hit->sentence();
    if (sentence.isEmpty()) return std::nullopt;
    return StepBalloon::make(sentence, tour.defFont(), tour.slideDefaults().balloonColor,
                             QSize(tour.SizeX(), tour.SizeY()), slidePoint);
}

void CaptureModeAction::record(const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
                               const std::optional<QPoint>& click) {
    Trace trace;
    Tour* tour = currentTour();
    if (!tour) return;
    if (ErrorEdge::run([&] {
            CaptureDetails details;
            details.click = click;
            // The step is written from what lies under the pointer: the clicked control,
            // or for the capture key whatever the pointer rests on.
            const std::optional<QPoint> at = click    ? click
                                             : cursor ? std::optional(cursor->position)
                                                      : std::nullopt;
            if (at) details.balloon = proposedStep(*tour, *at);
            auto command = CaptureRecorder(*tour).captureCommand(snapshot, cursor, details);
            // The viewer shows the new slide at once: it takes the screen as it is rather
            // than decode what was just compressed.
            m_window.viewer->offerBackground(command->slide()->bkImageRef(), snapshot);
            tour->run(std::move(command));
        }))
        QApplication::beep();
}
