#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScreenCorpus.h"
#include "frame/ParallelJobs.h"

// The program's own zlib streams, when it writes them through libdeflate: floors must
// compress with the library the program uses.
#if __has_include("imaging/Deflate.h")
#include "imaging/Deflate.h"
#define PELORAMA_BENCH_DEFLATE 1
#endif

// What the benchmark programs share: screens that compress like real ones, the least work
// a step must do, and a main that gives Google Benchmark a headless Qt application.
namespace BenchSupport {

// Screens of a recording: the same size, a different desktop for each index.
inline QImage screen(QSize size, int index) {
    return ScreenCorpus::screen(size, quint32(index) * 7919u + 17u);
}

// Slides of a recording at `size`, each different: a dozen desktops, each slide's with its
// number written on it, so that no two pictures share a stored background.
inline QImage slideScreen(QSize size, int n) {
    static std::map<std::pair<int, int>, QImage> desktops;
    QImage& desktop = desktops[{size.width() * 100 + n % 12, size.height()}];
    if (desktop.isNull()) desktop = screen(size, n % 12);
    QImage picture = desktop;
    QPainter p(&picture);
    p.fillRect(size.width() - 280, size.height() - 100, 200, 24, QColor(250, 250, 210));
    p.drawText(size.width() - 274, size.height() - 82, QStringLiteral("Diapositive %1").arg(n + 1));
    return picture;
}

// The corpus's ratio, said once at start, so that every figure after it can be read
// against how much compression work a screen gives.
inline void printCorpusRatio() {
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        double raw = 0;
        double packed = 0;
        for (int i = 0; i < 6; ++i) {
            const QImage picture = screen(size, i);
            const double ratio = ScreenCorpus::compressionRatio(picture);
            raw += double(size.width()) * size.height() * 3;
            packed += double(size.width()) * size.height() * 3 / ratio;
        }
        std::printf("screens of %dx%d: 24-bit bytes / zlib default level = %.1f:1\n", size.width(),
                    size.height(), raw / packed);
    }
    std::fflush(stdout);
}

// The zlib stream of the bytes at the level the program stores pictures with, through
// the library it uses: what storing a picture cannot do without.
inline QByteArray compressAsStored(const uchar* bytes, qsizetype size) {
#ifdef PELORAMA_BENCH_DEFLATE
    return Deflate::zlibCompress(QByteArrayView(bytes, size));
#else
    QByteArray out(qsizetype(compressBound(uLong(size))), Qt::Uninitialized);
    uLongf length = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, bytes, uLong(size),
              Z_DEFAULT_COMPRESSION);
    out.truncate(qsizetype(length));
    return out;
#endif
}

// A screen as a tour stores it: 24 bits a pixel, then compressed.
inline QByteArray storeLeast(const QImage& screen) {
    const QImage rgb = screen.convertToFormat(QImage::Format_BGR888);
    return compressAsStored(rgb.constBits(), rgb.sizeInBytes());
}

// The least that making slides of picture files must do: decode each file, make it the
// slide's picture (`fit`), store it and a thumbnail of the tour's size (80 × 60), on
// `threads` threads as the program does (0: every core).
inline std::vector<QByteArray> storeFilesLeast(const QStringList& files, int threads,
                                               const std::function<QImage(QImage)>& fit) {
    std::vector<QByteArray> stored(size_t(files.size()) * 2);
    ParallelJobs::run(files.size(), threads, [&](qsizetype i) {
        const QImage picture = fit(QImage(files[i]));
        stored[size_t(i) * 2] = storeLeast(picture);
        stored[size_t(i) * 2 + 1] = storeLeast(picture.scaled(80, 60));
    });
    return stored;
}

// A folder that lives as long as the benchmark program.
inline QTemporaryDir& scratchFolder() {
    static QTemporaryDir dir;
    return dir;
}

// Full-HD screens that differ from one another, as a recording's do, saved as PNG once
// in the scratch folder: 300 of them, or PELORAMA_BENCH_IMAGES for a shorter run.
inline const QStringList& recordedScreens() {
    static const QStringList files = [] {
        const int wanted = qEnvironmentVariableIntValue("PELORAMA_BENCH_IMAGES");
        const int count = wanted > 0 ? wanted : 300;
        QStringList made;
        for (int i = 0; i < count; ++i) {
            made << scratchFolder().filePath(
                QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0')));
            screen(QSize(1920, 1080), i).save(made.back(), "PNG");
        }
        return made;
    }();
    return files;
}

inline double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Wall time and the processor time of the whole process (every thread) of some passes.
struct Timing {
    double wall = 0;
    double cpu = 0;
    int passes = 0;

    template <typename Work>
    void time(Work&& work) {
        QElapsedTimer timer;
        const double cpu0 = cpuSeconds();
        timer.start();
        work();
        wall += double(timer.nsecsElapsed()) / 1e9;
        cpu += cpuSeconds() - cpu0;
        ++passes;
    }
    double wallMs() const { return passes ? wall * 1e3 / passes : 0; }
    double cpuMs() const { return passes ? cpu * 1e3 / passes : 0; }
};

// Passes of the program's step and of its floor, in the same run and in alternation
// (floor, step, floor, step...) so that whatever else the machine does falls on both alike.
// PELORAMA_BENCH_ROUNDS sets how many of each (default `rounds`).
inline int roundsOr(int rounds) {
    const int wanted = qEnvironmentVariableIntValue("PELORAMA_BENCH_ROUNDS");
    return wanted > 0 ? wanted : rounds;
}

// Hands freed memory back to the system, so that the next pass lands in fresh pages as a
// program that has just started does. Called before each pass on both sides, untimed.
inline void freshMemory() {
    malloc_trim(0);
}

struct Pair {
    Timing floor;
    Timing step;
    double cpuRatio() const { return floor.cpu > 0 ? step.cpuMs() / floor.cpuMs() : 0; }
    double wallRatio() const { return floor.wall > 0 ? step.wallMs() / floor.wallMs() : 0; }
};

// Runs the pair in alternation, `setUp` (untimed) before every pass of either side, and
// gives Google Benchmark the step's wall time (register with UseManualTime()); it reports
// both sides' times and the ratio of their processor times against `target`
// (the step at most `target` times its floor; 0 for none). The verdict is printed, never
// enforced.
inline Pair alternate(benchmark::State& state, const std::string& what, double target,
                      const std::function<void()>& floor, const std::function<void()>& step,
                      const std::function<void()>& setUp = freshMemory) {
    Pair pair;
    for (auto _ : state) {
        state.PauseTiming();
        setUp();
        state.ResumeTiming();
        pair.floor.time(floor);
        state.PauseTiming();
        setUp();
        state.ResumeTiming();
        const double before = pair.step.wall;
        pair.step.time(step);
        state.SetIterationTime(pair.step.wall - before);
    }
    state.counters["floor_ms"] = pair.floor.wallMs();
    state.counters["step_ms"] = pair.step.wallMs();
    state.counters["floor_cpu_ms"] = pair.floor.cpuMs();
    state.counters["step_cpu_ms"] = pair.step.cpuMs();
    state.counters["ratio_cpu"] = pair.cpuRatio();
    state.counters["ratio_wall"] = pair.wallRatio();
    state.counters["target"] = target;
    char verdict[64] = "no target";
    if (target > 0)
        std::snprintf(verdict, sizeof verdict, "target at most %.2f×: %s", target,
                      pair.cpuRatio() <= target ? "met" : "MISSED");
    std::printf(
        "%s: %.1f ms (%.1f ms processor) against its floor %.1f ms (%.1f ms "
        "processor): %.2f× in processor time, %.2f× in wall time, %s\n",
        what.c_str(), pair.step.wallMs(), pair.step.cpuMs(), pair.floor.wallMs(),
        pair.floor.cpuMs(), pair.cpuRatio(), pair.wallRatio(), verdict);
    std::fflush(stdout);
    return pair;
}

inline int runHeadless(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    printCorpusRatio();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
