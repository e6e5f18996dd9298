// HTML export of a tour of 300 screen-like 1280×800 captures, each with a note and a
// balloon: with the encoders on every core against everything on one core, in the same
// run, and the PNG writer's size and time at each compression level.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <ctime>
#include <memory>

#include "BenchSupport.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/PngFile.h"
#include "export/TourExporter.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"

namespace {

constexpr int Slides = 300;

QImage slideImage(int n) {
    QImage image = BenchSupport::screenLike(1280, 800);
    QPainter painter(&image);
    painter.fillRect(40 + n % 600, 100 + n % 500, 200, 120, QColor(60 + n % 150, 120, 200));
    return image;
}

// Built once: capturing 300 screens takes longer than exporting them.
Tour& tour() {
    static std::unique_ptr<Tour> built = [] {
        auto t = std::make_unique<Tour>();
        t->Init();
        t->setSizeX(1280);
        t->setSizeY(800);
        CaptureRecorder recorder(*t);
        QImage arrow(16, 24, QImage::Format_ARGB32);
        arrow.fill(Qt::transparent);
        QPainter(&arrow).fillRect(0, 0, 10, 18, Qt::black);
        for (int i = 0; i < Slides; ++i) {
            Slide* s = recorder.RecordCapture(
                Picture::bitmap(slideImage(i)),
                CapturedCursor{QStringLiteral("65539"), arrow, QPoint(0, 0), QPoint(300 + i, 400)});
            Note& note = *s->myNote();
            note.setRtfText(QStringLiteral("Cliquez sur le menu Fichier, étape %1").arg(i));
            note.setX(900);
            note.setY(40);
            note.setNoteWidth(220);
            note.setNoteHeight(160);
            note.setVisible(true);
            Balloon& balloon = *s->myBalloon();
            balloon.setRtfText(QStringLiteral("Puis choisissez « Enregistrer sous... »"));
            balloon.setX(500);
            balloon.setY(300);
            balloon.setBalWidth(260);
            balloon.setBalHeight(140);
            balloon.setVisible(true);
        }
        return t;
    }();
    return *built;
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Wall time, and the processor time of the calling (interface) thread and of the whole
// process: on a machine busy with other work, these tell what the cores could give.
struct Timing {
    double wall = 0;
    double interfaceCpu = 0;
    double processCpu = 0;
    Timing& operator+=(const Timing& t) {
        wall += t.wall;
        interfaceCpu += t.interfaceCpu;
        processCpu += t.processCpu;
        return *this;
    }
};

Timing exportTour(int threads) {
    QTemporaryDir dir;
    // A template of one line: the slides' images are what is measured.
    const QString page = dir.filePath("modele.txt");
    {
        QFile file(page);
        file.open(QIODevice::WriteOnly);
        file.write("<%SLIDES%>");
    }
    OffscreenAnnotationRenderer renderer;
    QElapsedTimer timer;
    const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    timer.start();
    TourExporter(tour(), renderer)
        .run({dir.filePath("export/demo"), "demo", page, dir.filePath("demo.plr"), threads});
    return {double(timer.nsecsElapsed()) / 1e9, cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0,
            cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0};
}

void BM_ExportAllCoresAgainstOne(benchmark::State& state) {
    tour();
    Timing one;
    Timing all;
    for (auto _ : state) {
        one += exportTour(1);
        all += exportTour(0);
    }
    const double n = double(state.iterations());
    state.counters["slides"] = Slides;
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["one_core_s"] = one.wall / n;
    state.counters["all_cores_s"] = all.wall / n;
    state.counters["speedup"] = one.wall / all.wall;
    // Rendering stays on the interface thread; the rest can spread over the cores.
    state.counters["interface_cpu_s"] = all.interfaceCpu / n;
    state.counters["process_cpu_s"] = all.processCpu / n;
}
BENCHMARK(BM_ExportAllCoresAgainstOne)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// One background at each zlib level: the size of the file and the time to write it.
void BM_PngLevel(benchmark::State& state) {
    const QImage image = slideImage(7);
    const int level = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(PngFile::qualityFor(level));
        writer.write(image);
        bytes = buffer.size();
    }
    state.counters["kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_PngLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
