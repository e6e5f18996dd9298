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

int imageCount() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_IMAGES");
    return n > 0 ? n : 300;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Screens that differ from one another, as a recording's do, saved as PNG once.
const QStringList& pictures() {
    static const QStringList files = [] {
        QStringList made;
        const QImage base = BenchSupport::screenLike(1920, 1080);
        for (int i = 0; i < imageCount(); ++i) {
            QImage screen = base;
            QPainter p(&screen);
            p.fillRect(100 + (i * 37) % 1500, 200 + (i * 53) % 700, 300, 120,
                       QColor(200, 220, 250));
            p.drawText(120 + (i * 37) % 1500, 240 + (i * 53) % 700,
                       QStringLiteral("Étape %1 de la démonstration").arg(i + 1));
            p.end();
            made << folder().filePath(QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0')));
            screen.save(made.back(), "PNG");
        }
        return made;
    }();
    return files;
}

void fromImages(benchmark::State& state, int threads) {
    const QStringList& files = pictures();
    const QString out = folder().filePath(QStringLiteral("tour-%1.plr").arg(threads));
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
