#pragma once

// What the capture benchmarks share: the X11 platform of their private server, a wait for
// the program to go idle, a watch on the strip's paint of each new slide, and a main that
// runs Google Benchmark on its own Xvfb with settings of its own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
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
