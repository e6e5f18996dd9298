// Captures made by clicks, as the author makes them with capture on each click, on a
// private X server: a real press and release of the left button, sent through the X test
// extension by another connection as a mouse would, inside the frame's hole over another
// program's window. The capture frame is up around that window; the main window stands
// beside it, on the part of the screen that is not captured, so that its strip paints.
//
// Two measures, each in a capture mode of its own:
// - click to thumbnail: from the press sent up to the new slide's thumbnail painted in the
//   strip, against the least any capture has to do (the same grab on the same connection
//   and the compression of the 24-bit picture a tour stores), in alternation. Target: at
//   most 1.3 times the floor's processor time.
// - click to grab: from the press sent to the moment the program asks the server for the
//   screen, which has to come before the clicked program redraws. Target: a median under
//   5 ms.
// Says nothing more when Xvfb is missing.

#include <benchmark/benchmark.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "../tests/common/XvfbServer.h"
#include "BenchSupport.h"
#include "CaptureBenchSupport.h"
#include "app/frmCapture.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "capture/CaptureModeSettings.h"
#include "capture/ClickWatcher.h"
#include "capture/X11CapturePlatform.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

#if PELORAMA_BENCH_XTEST
// The X headers last: their macros clash with Qt's names.
#include <xcb/xcb.h>
#include <xcb/xinput.h>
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
constexpr double GrabLatencyTargetMs = 5.0;
// A click that leads to no painted thumbnail by then is a fault, not a slow capture.
constexpr int PaintDeadlineMs = 20000;

#if PELORAMA_BENCH_XTEST

// Waits until the server has handled every request sent so far on `c`.
void sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Another program's window, with something like a real screen on it. It belongs to a
// client of its own, not to this application: a click on one of our own windows is ours,
// not a capture. The server paints it from its background, with no help from the client.
class ForeignScreen {
  public:
    ForeignScreen(const QByteArray& display, QRect place)
        : m_picture(BenchSupport::screen(place.size(), 1).convertToFormat(QImage::Format_RGB32)),
          m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_depth = screen->root_depth;
        m_pixmap = xcb_generate_id(m_connection);
        xcb_create_pixmap(m_connection, m_depth, m_pixmap, screen->root, quint16(place.width()),
                          quint16(place.height()));
        m_gc = xcb_generate_id(m_connection);
        xcb_create_gc(m_connection, m_gc, m_pixmap, 0, nullptr);
        upload(0, m_picture.height());
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {m_pixmap, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root,
                          qint16(place.x()), qint16(place.y()), quint16(place.width()),
                          quint16(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(m_connection, m_window);
        sync(m_connection);
    }
    ~ForeignScreen() { xcb_disconnect(m_connection); }
    ForeignScreen(const ForeignScreen&) = delete;
    ForeignScreen& operator=(const ForeignScreen&) = delete;

    bool usable() const { return m_window != 0; }
    const QImage& picture() const { return m_picture; }

    // Each capture a screen of its own: the same screen again would be shared with the
    // slide that stored it, which is not the work measured here.
    void advance() {
        {
            QPainter p(&m_picture);
            p.fillRect(40, 40, 240, 28, QColor(250, 250, 210));
            p.drawText(46, 60, QStringLiteral("Passage %1").arg(++m_pass));
        }
        upload(40, 28);
        xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
        sync(m_connection);
    }

  private:
    // Rows of the picture into the window's background, in requests of a size any server
    // takes.
    void upload(int top, int rows) {
        constexpr int Band = 16;
        for (int y = top; y < top + rows; y += Band) {
            const int n = std::min(Band, top + rows - y);
            xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, m_gc,
                          quint16(m_picture.width()), quint16(n), 0, qint16(y), 0, m_depth,
                          uint32_t(m_picture.bytesPerLine() * n), m_picture.constScanLine(y));
        }
    }

    QImage m_picture;
    xcb_connection_t* m_connection;
    uint8_t m_depth = 24;
    xcb_pixmap_t m_pixmap = 0;
    xcb_gcontext_t m_gc = 0;
    xcb_window_t m_window = 0;
    int m_pass = 0;
};

// A mouse of its own: a second client of the X server that moves the pointer and presses
// the left button through the test extension, as xdotool does.
class FakeMouse {
  public:
    explicit FakeMouse(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection)) return;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!ext || !ext->present) return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~FakeMouse() { xcb_disconnect(m_connection); }
    FakeMouse(const FakeMouse&) = delete;
    FakeMouse& operator=(const FakeMouse&) = delete;

    bool usable() const { return m_root != 0; }

    void moveTo(QPoint at) {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            qint16(at.x()), qint16(at.y()), 0);
        sync(m_connection);
    }

    // Queues a press and release of the left button where the pointer is, without sending
    // them: the clock of a pass starts just before clickNow() sends them.
    void queueClick() {
        if (m_queued) return;
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        m_queued = true;
    }
    // Sends the queued click; returns when it was sent (CLOCK_MONOTONIC, ns).
    qint64 clickNow() {
        const qint64 sent = ClickWatcher::monotonicNs();
        xcb_flush(m_connection);
        m_queued = false;
        return sent;
    }

  private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    bool m_queued = false;
};

// What a measure works with once capture mode is up and listening to clicks.
struct ClickDesk {
    frmCapture& frame;
    ForeignScreen& content;
    FakeMouse& mouse;
    ThumbPaintWatch& watch;

    // Before each pass, untimed: a new screen, the program idle, fresh memory, the click
    // ready to go.
    void prepare() {
        content.advance();
        settle();
        BenchSupport::freshMemory();
        mouse.queueClick();
    }

    // Sends the click and returns once its slide's thumbnail is painted; false when none
    // came. `sent` gets when the click was sent.
    bool clickToStrip(qint64& sent) {
        sent = mouse.clickNow();
        return watch.waitForPaint(PaintDeadlineMs);
    }
};

using Measure = std::function<void(benchmark::State&, ClickDesk&)>;

void inCaptureMode(benchmark::State& state, frmMain& window, frmCapture& frame, FakeMouse& mouse,
                   const Measure& measure) {
    // Capture mode hid the main window; it comes back beside the frame, the strip in view.
    frame.show();
    frame.move(0, 0);
    window.setGeometry(MainWindowPlace);
    window.show();
    QApplication::processEvents();
    ForeignScreen content(qgetenv("DISPLAY"), frame.capturedArea());
    if (!content.usable()) {
        state.SkipWithError("the other program's window could not be made");
        return;
    }
    frame.raise();
    if (!desktopReady(window, frame, content.picture())) {
        state.SkipWithError("the capture frame does not show the other program's screen");
        return;
    }
    if (!frame.platform().clicks().isWatching()) {
        state.SkipWithError("the program does not listen to clicks");
        return;
    }
    mouse.moveTo(frame.capturedArea().center());

    ThumbPaintWatch watch(*window.ThumbViewer1(), *CurrentTour->slides());
    // Wakes the waits now and then, so that a click that leads nowhere ends them.
    QTimer wake;
    wake.start(500);
    const int before = CurrentTour->slides()->Count();
    ClickDesk desk{frame, content, mouse, watch};
    measure(state, desk);
    state.counters["slides_added"] = CurrentTour->slides()->Count() - before;
}

// Runs `measure` inside capture mode with capture on each click, on a tour of the area's
// size with a slide, as the author has it when starting captures.
void runClickCapture(benchmark::State& state, const Measure& measure) {
    FakeMouse mouse(qgetenv("DISPLAY"));
    if (!mouse.usable()) {
        state.SkipWithError("no X test extension");
        return;
    }
    CaptureModeSettings::setOnEachClick(true);
    CaptureBenchSupport::runInCaptureMode(state, Area, [&](frmMain& window, frmCapture& frame) {
        inCaptureMode(state, window, frame, mouse, measure);
    });
}

void BM_ClickToStrip(benchmark::State& state) {
    runClickCapture(state, [](benchmark::State& state, ClickDesk& desk) {
        const QRect area = desk.frame.capturedArea();
        BenchSupport::alternate(
            state, "click to thumbnail painted", Target, [&] { captureFloor(area); },
            [&] {
                // After a click that led nowhere the measure is void: no more waiting.
                if (state.error_occurred()) return;
                qint64 sent = 0;
                if (!desk.clickToStrip(sent))
                    state.SkipWithError("no thumbnail painted after the click");
            },
            [&] { desk.prepare(); });
    });
}

// When the program read each raw press off its connection. Installed after the program's
// click watcher, it runs before it (Qt calls the last filter installed first).
class PressReadStamp : public QAbstractNativeEventFilter {
  public:
    explicit PressReadStamp(xcb_connection_t* connection) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection, &xcb_input_id);
        if (ext && ext->present) m_opcode = ext->major_opcode;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PressReadStamp() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    qint64 lastReadNs() const { return m_readNs; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (m_opcode && generic->extension == m_opcode &&
            generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS)
            m_readNs = ClickWatcher::monotonicNs();
        return false;
    }

  private:
    uint8_t m_opcode = 0;
    qint64 m_readNs = 0;
};

// The timings the program logs for each click, caught on their way out: how long after
// hearing of the press it asked for the screen.
class ClickTimingLog {
  public:
    ClickTimingLog() {
        sink() = this;
        m_previous = qInstallMessageHandler(&ClickTimingLog::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("pelorama.capture.click.info=true"));
    }
    ~ClickTimingLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("pelorama.capture.click.info=false"));
        qInstallMessageHandler(m_previous);
        sink() = nullptr;
    }
    ClickTimingLog(const ClickTimingLog&) = delete;
    ClickTimingLog& operator=(const ClickTimingLog&) = delete;

    // Grab start minus the moment the press was heard, in ms, for the last click logged;
    // negative when none was logged since reset().
    double afterHearingMs() const { return m_afterHearingMs; }
    // The same from the server's stamp of the press (whole milliseconds).
    double afterPressMs() const { return m_afterPressMs; }
    // When the last click's timings were logged (CLOCK_MONOTONIC, ns): after the grab.
    qint64 loggedNs() const { return m_loggedNs; }
    void reset() {
        m_afterHearingMs = m_afterPressMs = -1;
        m_loggedNs = 0;
    }

  private:
    static ClickTimingLog*& sink() {
        static ClickTimingLog* current = nullptr;
        return current;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        ClickTimingLog* log = sink();
        if (log && context.category && qstrcmp(context.category, "pelorama.capture.click") == 0) {
            static const QRegularExpression pattern(
                QStringLiteral("([0-9.]+) ms après l'appui, ([0-9.]+) ms après sa réception"));
            if (const QRegularExpressionMatch m = pattern.match(text); m.hasMatch()) {
                log->m_afterPressMs = m.captured(1).toDouble();
                log->m_afterHearingMs = m.captured(2).toDouble();
                log->m_loggedNs = ClickWatcher::monotonicNs();
                return;
            }
        }
        if (log && log->m_previous) log->m_previous(type, context, text);
    }

    QtMessageHandler m_previous = nullptr;
    double m_afterHearingMs = -1;
    double m_afterPressMs = -1;
    qint64 m_loggedNs = 0;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_ClickToGrab(benchmark::State& state) {
    runClickCapture(state, [](benchmark::State& state, ClickDesk& desk) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) {
            state.SkipWithError("not on X11");
            return;
        }
        PressReadStamp read(x11->connection());
        ClickTimingLog log;
        std::vector<double> latencies;
        std::vector<double> serverStamped;
        for (auto _ : state) {
            desk.prepare();
            log.reset();
            qint64 sent = 0;
            if (!desk.clickToStrip(sent)) {
                state.SkipWithError("no thumbnail painted after the click");
                break;
            }
            // The press read before the program heard of it (and so before its grab, which
            // came before the log): then the grab came the logged time after that.
            if (log.afterHearingMs() < 0 || read.lastReadNs() < sent ||
                read.lastReadNs() > log.loggedNs()) {
                state.SkipWithError("the click's timing was not seen");
                break;
            }
            const double ms = double(read.lastReadNs() - sent) / 1e6 + log.afterHearingMs();
            latencies.push_back(ms);
            serverStamped.push_back(log.afterPressMs());
            state.SetIterationTime(ms / 1e3);
        }
        if (latencies.empty()) return;
        const double mid = median(latencies);
        const double worst = *std::max_element(latencies.begin(), latencies.end());
        state.counters["median_ms"] = mid;
        state.counters["max_ms"] = worst;
        state.counters["target_ms"] = GrabLatencyTargetMs;
        std::printf(
            "click to screen grab requested: median %.2f ms, maximum %.2f ms over %zu clicks "
            "(from the server's stamp of the press: median %.1f ms), target median under "
            "%.0f ms: %s\n",
            mid, worst, latencies.size(), median(serverStamped), GrabLatencyTargetMs,
            mid < GrabLatencyTargetMs ? "met" : "MISSED");
        std::fflush(stdout);
    });
}

#else

void BM_ClickToStrip(benchmark::State& state) {
    state.SkipWithError("built without the X test extension");
}
void BM_ClickToGrab(benchmark::State& state) {
    state.SkipWithError("built without the X test extension");
}

#endif

}  // namespace

// Google Benchmark's loop runs inside capture mode: one registration each, rounds set here.
BENCHMARK(BM_ClickToStrip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(60))
    ->UseManualTime();
BENCHMARK(BM_ClickToGrab)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(60))
    ->UseManualTime();

int main(int argc, char** argv) {
    return CaptureBenchSupport::runOnOwnServer("ClickCaptureBench", Desktop, argc, argv);
}
