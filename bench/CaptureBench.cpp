// One capture of a 1920 x 1080 area on a private X server, from the key press to the new
// slide in the strip (grab, pointer, picture and thumbnail stored, strip and viewer
// updated), against the least any capture has to do: read the same pixels and compress
// them. Target: the capture takes at most 1.3 times as long. The program ends with 1
// when it misses the target, and says nothing more when Xvfb is missing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <map>

#include "../tests/common/XvfbServer.h"
#include "BenchSupport.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "capture/SnapshotTaker.h"
#include "capture/X11CapturePlatform.h"
#include "imaging/ZlibCompressor.h"
#include "model/Tour.h"

namespace {

constexpr QSize Screen(1920, 1080);
constexpr double Target = 1.3;

// Another program's window filling the screen, with something like a real screen on it.
class ScreenContent : public QWidget {
  public:
    ScreenContent() : m_picture(BenchSupport::screenLike(Screen.width(), Screen.height())) {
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

void BM_BareGrabAndCompress(benchmark::State& state) {
    for (auto _ : state) {
        const QImage pixels = platform()->screen().grab(Area);
        QByteArray bytes(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
        ZlibCompressor zlib;
        zlib.CompressData(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_Capture(benchmark::State& state) {
    // The main window as capture mode leaves it: a tour of the screen's size with a slide,
    // the strip shown, the window itself hidden.
    CurrentTour.reset();
    frmMain window;
    window.setDialogRunner([](QDialog&) {});
    window.show();
    window.mnu_file(0)->trigger();
    CurrentTour->setSizeX(qint16(Screen.width()));
    CurrentTour->setSizeY(qint16(Screen.height()));
    window.mnu_dia(11)->trigger();
    window.hide();
    QApplication::processEvents();

    const SnapshotTaker taker(platform()->screen(), platform()->pointer());
    for (auto _ : state) {
        const Snapshot shot = taker.take(Area);
        window.RecordCapture(shot.picture, shot.cursor);
    }
    state.counters["slides"] = CurrentTour->slides()->Count();
    CurrentTour->markClean();
}

// Keeps the mean real time of each benchmark for the verdict.
class TimeKeeper : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_BareGrabAndCompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char** argv) {
    XvfbServer xvfb(Screen);
    if (!xvfb.isRunning()) {
        std::puts("CaptureBench: Xvfb could not be started, nothing measured");
        return 0;
    }
    xvfb.useForQt();
    QApplication app(argc, argv);
    if (!platform()) return 1;
    ScreenContent content;
    // The content is on the screen once a grab shows it.
    const QImage expected = BenchSupport::screenLike(Screen.width(), Screen.height());
    for (int i = 0; i < 100 && platform()->screen().grab(Area) != expected; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    CurrentTour.reset();

    const auto timeOf = [&keeper](const std::string& name) {
        for (const auto& [run, time] : keeper.times)
            if (run.rfind(name + "/", 0) == 0) return time;
        return 0.0;
    };
    const double bare = timeOf("BM_BareGrabAndCompress");
    const double capture = timeOf("BM_Capture");
    if (bare <= 0 || capture <= 0) return 0;  // a filter left one out
    const double ratio = capture / bare;
    std::printf("capture / bare grab and compression: %.2f (target at most %.1f)\n", ratio, Target);
    return ratio <= Target ? 0 : 1;
}
