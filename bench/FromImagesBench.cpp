// `pelorama --from-images` on 300 pictures of 1920×1080, on one thread and on every core:
// decoding, compressing and making thumbnails are spread over the cores, the save is not.
// PELORAMA_BENCH_IMAGES makes fewer pictures for profiling runs.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "app/TourFromImages.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

void fromImages(benchmark::State& state, int threads) {
    const QStringList& files = BenchSupport::recordedScreens();
    const QString out =
        BenchSupport::scratchFolder().filePath(QStringLiteral("tour-%1.plr").arg(threads));
    for (auto _ : state) {
        TourFromImages::Result built =
            TourFromImages::build(files, QStringLiteral("démo"), threads);
        if (!built.tour || !TourFile::write(*built.tour, out)) state.SkipWithError("not built");
    }
    state.counters["images"] = double(files.size());
}

void fromImagesOneThread(benchmark::State& state) {
    fromImages(state, 1);
}

void fromImagesAllCores(benchmark::State& state) {
    fromImages(state, 0);
}

}  // namespace

BENCHMARK(fromImagesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(fromImagesAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
