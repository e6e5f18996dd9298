// One capture of a 1920 x 1080 area on a private X server, as capture mode makes it once
// the capture key is down: grab and pointer, picture and thumbnail stored, the slide added
// to the tour, and the main window's queued updates run (the window is hidden, as capture
// mode leaves it, so nothing is painted). Against the least any capture has to do: the
// same grab, and the compression of the 24-bit picture a tour stores, at the program's
// level. The two run in alternation, each pass in fresh memory. Target: at most 1.3 times
// the floor's processor time. Says nothing more when Xvfb is missing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

#include "../tests/common/XvfbServer.h"
#include "BenchSupport.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "capture/SnapshotTaker.h"
#include "capture/X11CapturePlatform.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

namespace {

constexpr QSize Screen(1920, 1080);
constexpr double Target = 1.3;

// Another program's window filling the screen, with something like a real screen on it.
class ScreenContent : public QWidget {
  public:
    ScreenContent() : m_picture(BenchSupport::screen(Screen, 1)) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setGeometry(QRect(QPoint(0, 0), Screen));
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

  private:
    QImage m_picture;
};

std::unique_ptr<CapturePlatform>& platform() {
    static std::unique_ptr<CapturePlatform> p = X11CapturePlatform::create();
    return p;
}

const QRect Area(QPoint(0, 0), Screen);

void BM_CaptureAgainstFloor(benchmark::State& state) {
    // The main window as capture mode leaves it: a tour of the screen's size with a slide,
    // the strip shown, the window itself hidden.
    CurrentTour.reset();
    frmMain window;
    window.setDialogRunner([](QDialog&) {});
    window.show();
    window.mnu_file(0)->trigger();
    Tour::Options options = CurrentTour->options();
    options.sizeX = qint16(Screen.width());
    options.sizeY = qint16(Screen.height());
    CurrentTour->run(std::make_unique<TourOptionsCommand>(*CurrentTour, QString(), options));
    window.mnu_dia(11)->trigger();
    window.hide();
    QApplication::processEvents();

    const SnapshotTaker taker(platform()->screen(), platform()->pointer());
    BenchSupport::alternate(
        state, "capture", Target,
        [] {
            const QImage pixels = platform()->screen().grab(Area);
            benchmark::DoNotOptimize(BenchSupport::storeLeast(pixels));
        },
        [&] {
            const Snapshot shot = taker.take(Area);
            window.RecordCapture(shot.picture, shot.cursor);
            QApplication::processEvents();
        });
    state.counters["slides"] = CurrentTour->slides()->Count();
    // Closing the window must not ask to save the bench's slides.
    CurrentTour->undoStack()->setClean();
}

}  // namespace

BENCHMARK(BM_CaptureAgainstFloor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(60))
    ->UseManualTime();

int main(int argc, char** argv) {
    XvfbServer xvfb(Screen);
    if (!xvfb.isRunning()) {
        std::puts("CaptureBench: Xvfb could not be started, nothing measured");
        return 0;
    }
    xvfb.useForQt();
    QApplication app(argc, argv);
    if (!platform()) return 1;
    BenchSupport::printCorpusRatio();
    ScreenContent content;
    // The content is on the screen once a grab shows it.
    const QImage expected = BenchSupport::screen(Screen, 1);
    for (int i = 0; i < 100 && platform()->screen().grab(Area) != expected; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (platform()->screen().grab(Area) != expected)
        std::puts(
            "CaptureBench: the screen does not show the corpus picture; the grabs "
            "compress something else");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CurrentTour.reset();
    return 0;
}
