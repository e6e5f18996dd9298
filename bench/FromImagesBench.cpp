// `pelorama --from-images` on 300 corpus screens of 1920×1080 saved as PNG
// (PELORAMA_BENCH_IMAGES for fewer), on one thread and on every core, each against its
// floor on as many threads: decoding the files, storing their 24-bit pictures and
// thumbnails at the program's level, and writing those bytes to a file flushed to disk, as
// the save flushes. Target: at most 1.3 times the floor. The two run in alternation.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>
#include <QImage>

#include "BenchSupport.h"
#include "app/TourFromImages.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

void writeFlushed(const QString& path, const std::vector<QByteArray>& parts) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QByteArray& part : parts) f.write(part);
    f.flush();
    ::fsync(f.handle());
}

void fromImagesAgainstFloor(benchmark::State& state) {
    const int threads = int(state.range(0));
    const QStringList& files = BenchSupport::recordedScreens();
    const QString out =
        BenchSupport::scratchFolder().filePath(QStringLiteral("tour-%1.plr").arg(threads));
    const QString floorOut =
        BenchSupport::scratchFolder().filePath(QStringLiteral("floor-%1.bin").arg(threads));
    BenchSupport::alternate(
        state, threads == 1 ? "--from-images on one thread" : "--from-images on every core", 1.3,
        [&] {
            writeFlushed(floorOut, BenchSupport::storeFilesLeast(
                                       files, threads, [](QImage image) { return image; }));
        },
        [&] {
            TourFromImages::Result built =
                TourFromImages::build(files, QStringLiteral("démo"), threads);
            if (!built.tour || !TourFile::write(*built.tour, out)) state.SkipWithError("not built");
        });
    state.counters["images"] = double(files.size());
}

}  // namespace

BENCHMARK(fromImagesAgainstFloor)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseManualTime();

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
