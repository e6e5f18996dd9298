// The thumbnail strip on a tour of 1,000 slides: a full layout (as scrolling or selecting
// does), a layout whose inputs did not change (which must cost next to nothing), and the
// rebuilding of the whole strip when a tour is opened.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "BenchSupport.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "imaging/CompressedImage.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

constexpr int SlideCount = 1000;

// A tour whose slides all show one stored 80 x 60 thumbnail, with a note on every slide.
struct BigTour {
    BigTour() {
        QImage image(tour.SizeThumbX(), tour.SizeThumbY(), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const CompressedImage stored = CompressedImage::fromPicture(Picture::bitmap(image));
        build.addBackground("img", {}, stored, SlideCount);
        for (int i = 1; i <= SlideCount; ++i) {
            Slide* s = build.addSlide(QString::number(i));
            build.slide(s).Init();
            build.slide(s).setBkImageRef("img");
            build.note(s).setVisible(true);
        }
    }
    TourBuilder build;
    Tour& tour = build.tour();
};

// Two columns in a pane of the usual height, as the main window shows it.
struct Strip {
    explicit Strip(Tour& tour) {
        QObject::connect(&viewer, &ThumbViewer::MustRefresh, [](bool& doIt) { doIt = true; });
        const Thumb probe;
        cellHeight = probe.CellHeight();
        viewer.resize(2 * probe.CellWidth() + 30, 700);
        viewer.show();
        viewer.Init(&tour);
    }
    ThumbViewer viewer;
    int cellHeight = 0;
};

void BM_FullLayoutByScrolling(benchmark::State& state) {
    BigTour big;
    Strip strip(big.tour);
    QScrollBar* bar = strip.viewer.scrollBar();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        bar->setValue(down ? strip.cellHeight : 0);  // each change lays the strip out
    }
}
BENCHMARK(BM_FullLayoutByScrolling)->Unit(benchmark::kMicrosecond);

void BM_FullLayoutBySelecting(benchmark::State& state) {
    BigTour big;
    Strip strip(big.tour);
    int selected = 1;
    for (auto _ : state) {
        selected = selected == 1 ? 2 : 1;
        strip.viewer.setSelectedThumb(selected);
    }
}
BENCHMARK(BM_FullLayoutBySelecting)->Unit(benchmark::kMicrosecond);

void BM_UnchangedLayout(benchmark::State& state) {
    BigTour big;
    Strip strip(big.tour);
    for (auto _ : state) strip.viewer.Refresh(true);
}
BENCHMARK(BM_UnchangedLayout)->Unit(benchmark::kMicrosecond);

void BM_ScrollToTheEnd(benchmark::State& state) {
    BigTour big;
    Strip strip(big.tour);
    bool atEnd = false;
    for (auto _ : state) {
        atEnd = !atEnd;
        strip.viewer.EnsureThumbVisible(atEnd ? SlideCount : 1);
    }
}
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMicrosecond);

void BM_InitFromTour(benchmark::State& state) {
    BigTour big;
    Strip strip(big.tour);
    for (auto _ : state) strip.viewer.Init(&big.tour);
}
BENCHMARK(BM_InitFromTour)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
