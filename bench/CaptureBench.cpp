// One capture as the author makes it, on a private X server: a real press of the capture
// key, sent through the X test extension by another connection as a keyboard would, up to
// the new slide's thumbnail painted in the strip. In between runs the program's own event
// loop: the key grab seeing the press, the grab of the 1920 × 1080 area, the picture and
// thumbnail stored, the slide added, the strip and the viewer following it. The capture
// frame is up around another window showing a corpus screen; the main window stands beside
// it, on the part of the screen that is not captured, so that its strip paints.
//
// Against the least any capture has to do: the same grab (the same xcb call, on the same
// connection) and the compression of the 24-bit picture a tour stores, with the library
// and level the program uses. The two run in alternation, each pass in fresh memory and
// with the program idle. Target: at most 1.3 times the floor's processor time. Says
// nothing more when Xvfb is missing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "../tests/common/XvfbServer.h"
#include "BenchSupport.h"
#include "CaptureBenchSupport.h"
#include "app/frmCapture.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "capture/X11CapturePlatform.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

#if PELORAMA_BENCH_XTEST
// The X headers last: their macros clash with Qt's names.
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>
#endif

namespace {

using CaptureBenchSupport::captureFloor;
using CaptureBenchSupport::desktopReady;
using CaptureBenchSupport::platform;
using CaptureBenchSupport::settle;
using CaptureBenchSupport::ThumbPaintWatch;

constexpr QSize Area(1920, 1080);
// Room for the capture frame around the area and, right of it, the main window.
constexpr QSize Desktop(2880, 1200);
const QRect MainWindowPlace(1980, 0, 880, 1080);
constexpr double Target = 1.3;
// A press that leads to no painted thumbnail by then is a fault, not a slow capture.
constexpr int PaintDeadlineMs = 20000;

// Another program's window, with something like a real screen on it.
class ScreenContent : public QWidget {
  public:
    ScreenContent() : m_picture(BenchSupport::screen(Area, 1)) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setGeometry(QRect(QPoint(0, 0), Area));
        show();
    }
    const QImage& picture() const { return m_picture; }
    // Each capture a screen of its own: the same screen again would be shared with the
    // slide that stored it, which is not the work measured here.
    void advance() {
        QPainter p(&m_picture);
        p.fillRect(40, 40, 240, 28, QColor(250, 250, 210));
        p.drawText(46, 60, QStringLiteral("Passage %1").arg(++m_pass));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

  private:
    QImage m_picture;
    int m_pass = 0;
};

#if PELORAMA_BENCH_XTEST

// A keyboard of its own: a second client of the X server that presses keys through the
// test extension, as xdotool does.
class FakeKeyboard {
  public:
    explicit FakeKeyboard(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection)) return;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!ext || !ext->present) return;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
        if (!symbols) return;
        if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_Print)) {
            m_print = codes[0];
            std::free(codes);
        }
        xcb_key_symbols_free(symbols);
    }
    ~FakeKeyboard() { xcb_disconnect(m_connection); }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    bool usable() const { return m_print != XCB_NO_SYMBOL; }

    // Queues a press and release of the capture key (the program's default key) without
    // sending them: the clock of a pass (QElapsedTimer, on CLOCK_MONOTONIC here) starts
    // just before pressNow() sends them.
    void queuePress() {
        if (m_queued) return;
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, m_print, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, m_print, XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        m_queued = true;
    }
    void pressNow() {
        xcb_flush(m_connection);
        m_queued = false;
    }

  private:
    xcb_connection_t* m_connection;
    xcb_keycode_t m_print = XCB_NO_SYMBOL;
    bool m_queued = false;
};

void measure(benchmark::State& state, frmMain& window, frmCapture& frame, FakeKeyboard& keyboard,
             ScreenContent& content) {
    // Capture mode hid the main window; it comes back beside the frame, the strip in view.
    frame.show();
    frame.move(0, 0);
    content.setGeometry(frame.capturedArea());
    content.raise();
    frame.raise();
    window.setGeometry(MainWindowPlace);
    window.show();
    if (!desktopReady(window, frame, content.picture())) {
        state.SkipWithError("the capture frame does not show the corpus screen");
        return;
    }
    if (!frame.platform().key().isHeld()) {
        state.SkipWithError("the capture key is not held");
        return;
    }

    ThumbPaintWatch watch(*window.ThumbViewer1(), *CurrentTour->slides());
    // Wakes the wait below now and then, so that a press that leads nowhere ends it.
    QTimer wake;
    wake.start(500);
    const QRect area = frame.capturedArea();
    const int before = CurrentTour->slides()->Count();
    BenchSupport::alternate(
        state, "capture key to thumbnail painted", Target, [&] { captureFloor(area); },
        [&] {
            // After a press that led nowhere the measure is void: no more waiting.
            if (state.error_occurred()) return;
            keyboard.pressNow();
            if (!watch.waitForPaint(PaintDeadlineMs))
                state.SkipWithError("no thumbnail painted after the key press");
        },
        [&] {
            content.advance();
            settle();
            BenchSupport::freshMemory();
            keyboard.queuePress();
        });
    state.counters["slides_added"] = CurrentTour->slides()->Count() - before;
}

void BM_CaptureKeyToStrip(benchmark::State& state) {
    FakeKeyboard keyboard(qgetenv("DISPLAY"));
    if (!keyboard.usable()) {
        state.SkipWithError("no X test extension or no Print key");
        return;
    }
    ScreenContent content;
    CaptureBenchSupport::runInCaptureMode(state, Area, [&](frmMain& window, frmCapture& frame) {
        measure(state, window, frame, keyboard, content);
    });
}

#else

void BM_CaptureKeyToStrip(benchmark::State& state) {
    state.SkipWithError("built without the X test extension");
}

#endif

}  // namespace

// Google Benchmark's loop runs inside capture mode: one registration, its rounds set here.
BENCHMARK(BM_CaptureKeyToStrip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(60))
    ->UseManualTime();

int main(int argc, char** argv) {
    return CaptureBenchSupport::runOnOwnServer("CaptureBench", Desktop, argc, argv);
}
