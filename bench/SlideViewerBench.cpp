// Showing a screen-sized slide: the viewer decompresses and decodes the stored background
// each time, then paints it. Painting and the rest of ShowSlide should add little to the
// decoding itself (target: at most 1.5 times inflating and decoding the same bytes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "BenchSupport.h"
#include "editor/SlideViewer.h"
#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

// A corpus screen: its compression costs what a real screen's does.
QImage screenLike(int width, int height) {
    return BenchSupport::screen(QSize(width, height), 1);
}

// A 1920 x 1080 tour of two captures with a cursor, the first one shown in a viewer of
// the same size.
struct ShownTour {
    ShownTour() {
        build.setSizeX(1920);
        build.setSizeY(1080);
        QImage arrow(32, 32, QImage::Format_ARGB32);
        arrow.fill(Qt::transparent);
        arrow.setPixel(0, 0, 0xFF000000);
        CaptureRecorder recorder(tour);
        const Picture screen = Picture::bitmap(screenLike(1920, 1080));
        first = recorder.RecordCapture(screen, CapturedCursor{"1", arrow, {0, 0}, {400, 300}});
        recorder.RecordCapture(screen, CapturedCursor{"1", arrow, {0, 0}, {900, 500}});
        viewer.resize(1920, 1080);
        viewer.setTour(&tour);
        viewer.show();
        QApplication::processEvents();
    }
    TourBuilder build;
    Tour& tour = build.tour();
    Slide* first = nullptr;
    SlideViewer viewer;
};

// Never destroyed: its viewer is a widget and must not outlive the application object,
// which main() owns.
ShownTour& shownTour() {
    static ShownTour* shown = new ShownTour;
    return *shown;
}

// Showing a stored 1920 x 1080 slide (decoded, then painted) against the least it takes:
// inflating and decoding the same stored bytes, with the same library, in alternation.
// Both sides treat memory alike: the viewer lets its previous picture go as it decodes the
// next, so the floor too keeps its picture until its next pass replaces it.
void BM_ShowSlideAgainstDecode1080p(benchmark::State& state) {
    ShownTour& shown = shownTour();
    const BkgdImage& stored = shown.tour.Bkgds()->Item(1);
    Picture decoded;
    BenchSupport::alternate(
        state, "show a stored 1080p slide", 1.5,
        [&] {
            const CompressedImage image{stored.pictureData(), stored.CompressedSize(),
                                        stored.OriginalSize()};
            decoded = Picture();
            decoded = image.toPicture();
            benchmark::DoNotOptimize(decoded);
        },
        [&] {
            shown.viewer.ShowSlide(shown.first);
            shown.viewer.slideSurface()->repaint();  // paints now rather than on the next loop
        });
}
BENCHMARK(BM_ShowSlideAgainstDecode1080p)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(40))
    ->UseManualTime();

void BM_PaintSlide1080p(benchmark::State& state) {
    ShownTour& shown = shownTour();
    shown.viewer.ShowSlide(shown.first);
    for (auto _ : state) shown.viewer.slideSurface()->repaint();
}
BENCHMARK(BM_PaintSlide1080p)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
