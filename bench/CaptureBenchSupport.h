#pragma once

// What the capture benchmarks share: the X11 platform of their private server, a wait for
// the program to go idle, a watch on the strip's paint of each new slide, and a main that
// runs Google Benchmark on its own Xvfb with settings of its own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>

#include "../tests/common/XvfbServer.h"
#include "BenchSupport.h"
#include "app/frmCapture.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "capture/CapturePlatform.h"
#include "capture/X11CapturePlatform.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

namespace CaptureBenchSupport {

inline std::unique_ptr<CapturePlatform>& platform() {
    static std::unique_ptr<CapturePlatform> p = X11CapturePlatform::create();
    return p;
}

// Lets the program finish whatever the last pass left queued (the key's or the button's
// release, the frame's repaint, the viewer's), so that each press finds it idle as the
// author's would.
inline void settle() {
    QEventLoop loop;
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sees the paint of the cell of each slide added to the strip.
class ThumbPaintWatch : public QObject {
  public:
    ThumbPaintWatch(ThumbViewer& strip, Slides& slides) : m_strip(strip) {
        // Connected after the strip: its cell exists when this runs.
        connect(&slides, &Slides::SlideAdded, this, [this](Slide* s) {
            m_painted = false;
            m_cell = m_strip.thumbAt(m_strip.positionOf(s));
            if (m_cell) m_cell->installEventFilter(this);
        });
    }

    // Whether the cell of the last slide added has received its paint event; it is painted
    // once the event dispatch that delivered it returns.
    bool painted() const { return m_painted; }
    void reset() { m_painted = false; }

    // Runs the event loop until that paint, for at most `deadlineMs`; whether it came.
    // Ready for the next slide either way.
    bool waitForPaint(int deadlineMs) {
        const QDeadlineTimer deadline(deadlineMs);
        while (!m_painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const bool painted = m_painted;
        m_painted = false;
        return painted;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_cell && event->type() == QEvent::Paint) {
            m_painted = true;
            watched->removeEventFilter(this);
        }
        return false;
    }

  private:
    ThumbViewer& m_strip;
    QPointer<Thumb> m_cell;
    bool m_painted = false;
};

// The least any capture of `area` must do: the same grab, and compressing the 24-bit
// picture a tour stores with the program's library and level.
inline void captureFloor(QRect area) {
    const QImage pixels = platform()->screen().grab(area);
    benchmark::DoNotOptimize(BenchSupport::storeLeast(pixels));
}

// Waits until the main window is exposed and the frame's hole shows `shown`, the screen
// another program puts under it.
inline bool desktopReady(const frmMain& window, const frmCapture& frame, const QImage& shown) {
    const QRect area = frame.capturedArea();
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window.windowHandle() && window.windowHandle()->isExposed() &&
            platform()->screen().grab(area) == shown)
            return true;
    }
    return false;
}

// Opens a tour of `area`'s size with one slide, as the author has it when starting
// captures, in a main window of its own, then runs capture mode with `inCaptureMode` called
// once the frame is up; returns when capture mode is over.
inline void runInCaptureMode(benchmark::State& state, QSize area,
                             const std::function<void(frmMain&, frmCapture&)>& inCaptureMode) {
    CurrentTour.reset();
    frmMain window;
    bool captureModeRan = false;
    window.setDialogRunner([&](QDialog& dialog) {
        if (auto* frame = qobject_cast<frmCapture*>(&dialog)) {
            captureModeRan = true;
            inCaptureMode(window, *frame);
        }
    });
    window.show();
    window.mnu_file(0)->trigger();
    Tour::Options options = CurrentTour->options();
    options.sizeX = qint16(area.width());
    options.sizeY = qint16(area.height());
    CurrentTour->run(std::make_unique<TourOptionsCommand>(*CurrentTour, QString(), options));
    window.mnu_dia(11)->trigger();
    QApplication::processEvents();

    // "&Capturer..."; it returns once the measures are done.
    window.mnu_file(12)->trigger();
    if (!captureModeRan) state.SkipWithError("capture mode did not start");
    // Closing the window must not ask to save the bench's slides.
    CurrentTour->undoStack()->setClean();
}

// Runs the registered benchmarks on a private X server of `desktop`'s size, with the
// program's settings (capture key, window state, last folder) in a folder of the bench's
// own: nothing of the author's is used, nothing of the bench left behind.
inline int runOnOwnServer(const char* name, QSize desktop, int argc, char** argv) {
    XvfbServer xvfb(desktop);
    if (!xvfb.isRunning()) {
        std::printf("%s: Xvfb could not be started, nothing measured\n", name);
        return 0;
    }
    xvfb.useForQt();
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (!platform()) return 1;
    BenchSupport::printCorpusRatio();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CurrentTour.reset();
    return 0;
}

}  // namespace CaptureBenchSupport
