// Importing 300 pictures of 1920×1080 into a tour of 1280×800 slides, as the editor's
// import does it: decoding, fitting, compressing and thumbnails on every core, then one
// command on the tour. Scaling costs more than centring; undoing gives the tour back for
// the next round. PELORAMA_BENCH_IMAGES makes fewer pictures for profiling runs.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "model/ImageImport.h"
#include "model/Tour.h"

namespace {

void import(benchmark::State& state, ImageFit::Mode fit) {
    const QStringList& files = BenchSupport::recordedScreens();
    Tour tour;
    tour.Init();
    tour.setSizeX(1280);
    tour.setSizeY(800);
    for (auto _ : state) {
        ImageImport::Built built = ImageImport::command(
            tour, ImageImport::prepare(files, ImageImport::settingsFor(tour, fit)), QString());
        if (!built.command || !built.unreadable.isEmpty()) state.SkipWithError("not imported");
        tour.run(std::move(built.command));
        state.PauseTiming();
        tour.undoStack()->undo();
        state.ResumeTiming();
    }
    state.counters["images"] = double(files.size());
}

void importCentred(benchmark::State& state) {
    import(state, ImageFit::Mode::Centre);
}

void importScaled(benchmark::State& state) {
    import(state, ImageFit::Mode::Scale);
}

}  // namespace

BENCHMARK(importCentred)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(importScaled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
