// Importing 300 corpus screens of 1920×1080 (PELORAMA_BENCH_IMAGES for fewer) into a tour
// of 1280×800 slides, as the editor's import does it (decoding, fitting, compressing and
// thumbnails on every core, then one command on the tour), against its floor on as many
// threads: decoding the files, fitting them with Qt (a centred crop, or a smooth scaling),
// and storing their 24-bit pictures and thumbnails at the program's level. Target: at most
// 1.3 times the floor. The two run in alternation; undoing the import between rounds is not
// timed.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "BenchSupport.h"
#include "model/ImageImport.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

constexpr QSize Slide(1280, 800);

QImage centred(const QImage& image) {
    return image.copy(QRect(
        QPoint((image.width() - Slide.width()) / 2, (image.height() - Slide.height()) / 2), Slide));
}

QImage scaled(const QImage& image) {
    const QImage fitted = image.scaled(Slide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (fitted.size() == Slide) return fitted;
    QImage slide(Slide, QImage::Format_RGB32);
    slide.fill(Qt::white);
    QPainter(&slide).drawImage((Slide.width() - fitted.width()) / 2,
                               (Slide.height() - fitted.height()) / 2, fitted);
    return slide;
}

void import(benchmark::State& state, ImageFit::Mode fit, const char* what) {
    const QStringList& files = BenchSupport::recordedScreens();
    TourBuilder build;
    Tour& tour = build.tour();
    build.setSizeX(qint16(Slide.width()));
    build.setSizeY(qint16(Slide.height()));
    const auto floorFit = fit == ImageFit::Mode::Scale ? scaled : centred;
    BenchSupport::alternate(
        state, what, 1.3,
        [&] { benchmark::DoNotOptimize(BenchSupport::storeFilesLeast(files, 0, floorFit)); },
        [&] {
            ImageImport::Built built = ImageImport::command(
                tour, ImageImport::prepare(files, ImageImport::settingsFor(tour, fit)), QString());
            if (!built.command || !built.unreadable.isEmpty()) state.SkipWithError("not imported");
            tour.run(std::move(built.command));
        },
        [&] {
            if (tour.undoStack()->canUndo()) tour.undoStack()->undo();
            BenchSupport::freshMemory();
        });
    state.counters["images"] = double(files.size());
}

void importCentred(benchmark::State& state) {
    import(state, ImageFit::Mode::Centre, "import, centred");
}

void importScaled(benchmark::State& state) {
    import(state, ImageFit::Mode::Scale, "import, scaled");
}

}  // namespace

BENCHMARK(importCentred)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseManualTime();
BENCHMARK(importScaled)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseManualTime();

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
