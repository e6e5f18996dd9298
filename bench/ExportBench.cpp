// HTML export of a tour of 300 corpus screens of 1280×800 (PELORAMA_BENCH_SLIDES for a
// shorter run), each with a note and a balloon:
//  - against its floor, the PNG encoding of the very images it writes, at the same level,
//    into files, on the same number of threads (target: at most 1.3 times);
//  - on every core against on one core, in alternating order, with both processor times
//    (target: at least 1.7 times faster on two cores);
//  - the size and time of one screen's PNG file at each compression level.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BenchTours.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/PngFile.h"
#include "export/TourExporter.h"
#include "frame/ParallelJobs.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

int slideCount() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? n : 300;
}

QImage slideImage(int n) {
    return BenchSupport::screen(QSize(1280, 800), n);
}

// Built once: capturing 300 screens takes longer than exporting them.
Tour& tour() {
    static std::unique_ptr<Tour> built = [] {
        TourBuilder build;
        build.setSizeX(1280);
        build.setSizeY(800);
        CaptureRecorder recorder(build.tour());
        const QImage arrow = BenchTours::arrow();
        for (int i = 0; i < slideCount(); ++i) {
            Slide* s = recorder.RecordCapture(
                Picture::bitmap(slideImage(i)),
                CapturedCursor{QStringLiteral("65539"), arrow, QPoint(0, 0), QPoint(300 + i, 400)});
            BenchTours::annotate(build, s,
                                 QStringLiteral("Cliquez sur le menu Fichier, étape %1").arg(i),
                                 QStringLiteral("Puis choisissez « Enregistrer sous... »"));
        }
        return build.finish();
    }();
    return *built;
}

void writeTemplate(const QString& page) {
    QFile file(page);
    file.open(QIODevice::WriteOnly);
    file.write("<%SLIDES%>");  // one line: the slides' images are what is measured
}

// Where each pass writes: made and removed outside the timed passes, the same for every
// side.
struct Output {
    Output() { writeTemplate(dir.filePath("modele.txt")); }
    QTemporaryDir dir;
};

// Output folders for the passes of one round, emptied (untimed) before each pass.
class Outputs {
  public:
    Output& next() {
        m_current.reset();  // the previous pass's files go first
        m_current = std::make_unique<Output>();
        return *m_current;
    }
    Output& current() { return *m_current; }

  private:
    std::unique_ptr<Output> m_current;
};

void exportTour(Output& out, int threads) {
    OffscreenAnnotationRenderer renderer;
    TourExporter(tour(), renderer)
        .run({out.dir.filePath("export/demo"), "demo", out.dir.filePath("modele.txt"),
              out.dir.filePath("demo.plr"), threads});
}

// The PNG images an export writes, read back once: the floor encodes exactly these.
const std::vector<QImage>& exportedImages() {
    static const std::vector<QImage> images = [] {
        Output once;
        exportTour(once, 1);
        std::vector<QImage> read;
        const QDir folder(once.dir.filePath("export/demo"));
        for (const QString& name : folder.entryList({"*.png"}, QDir::Files, QDir::Name))
            read.push_back(QImage(folder.filePath(name)));
        std::printf("export: %zu PNG files per pass\n", read.size());
        return read;
    }();
    return images;
}

void encodeImages(Output& out, int threads) {
    const std::vector<QImage>& images = exportedImages();
    QDir(out.dir.path()).mkpath("png");
    ParallelJobs::run(qsizetype(images.size()), threads, [&](qsizetype i) {
        PngFile::write(images[size_t(i)], out.dir.filePath(QStringLiteral("png/%1.png").arg(i)));
    });
}

void BM_ExportAgainstPngFloor(benchmark::State& state) {
    const int threads = int(state.range(0));
    tour();
    exportedImages();
    Outputs outputs;
    BenchSupport::alternate(
        state, threads == 1 ? "export on one core" : "export on every core", 1.3,
        [&] { encodeImages(outputs.current(), threads); },
        [&] { exportTour(outputs.current(), threads); },
        [&] {
            outputs.next();
            BenchSupport::freshMemory();
        });
    state.counters["slides"] = slideCount();
}
BENCHMARK(BM_ExportAgainstPngFloor)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseManualTime();

// Each round runs both, the one that went second last time going first.
void BM_ExportAllCoresAgainstOne(benchmark::State& state) {
    tour();
    BenchSupport::Timing one;
    BenchSupport::Timing all;
    bool oneFirst = true;
    Outputs outputs;
    const auto pass = [&](BenchSupport::Timing& timing, int threads) {
        state.PauseTiming();
        Output& out = outputs.next();
        BenchSupport::freshMemory();
        state.ResumeTiming();
        timing.time([&] { exportTour(out, threads); });
    };
    for (auto _ : state) {
        if (oneFirst) {
            pass(one, 1);
            pass(all, 0);
        } else {
            pass(all, 0);
            pass(one, 1);
        }
        oneFirst = !oneFirst;
    }
    const double speedup = all.wall > 0 ? one.wallMs() / all.wallMs() : 0;
    state.counters["slides"] = slideCount();
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["one_core_s"] = one.wallMs() / 1e3;
    state.counters["all_cores_s"] = all.wallMs() / 1e3;
    state.counters["one_core_cpu_s"] = one.cpuMs() / 1e3;
    state.counters["all_cores_cpu_s"] = all.cpuMs() / 1e3;
    state.counters["speedup"] = speedup;
    std::printf(
        "export on every core (%d): %.2f s (%.2f s processor) against one core %.2f s "
        "(%.2f s processor): %.2f× faster, target at least 1.7×: %s\n",
        QThread::idealThreadCount(), all.wallMs() / 1e3, all.cpuMs() / 1e3, one.wallMs() / 1e3,
        one.cpuMs() / 1e3, speedup, speedup >= 1.7 ? "met" : "MISSED");
    std::fflush(stdout);
}
BENCHMARK(BM_ExportAllCoresAgainstOne)
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseRealTime();

// One screen at each zlib level, through the export's own PNG writer: the size of the file
// and the time to write it.
void BM_PngLevel(benchmark::State& state) {
    const QImage image = slideImage(7);
    const int level = int(state.range(0));
    // The export writes new files only: each pass's goes before the next, untimed.
    const QString path = BenchSupport::scratchFolder().filePath("level.png");
    qint64 bytes = 0;
    for (auto _ : state) {
        PngFile::write(image, path, level);
        state.PauseTiming();
        bytes = QFile(path).size();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_PngLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
