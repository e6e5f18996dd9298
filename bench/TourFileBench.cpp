// Saving, opening and describing (`pelorama --info`) a large tour against writing and
// reading the same bytes as one plain file: the compound file and the tour layout should
// cost little beyond the I/O. A save flushes its file to disk before putting it in place;
// the plain write does not, so the two show what that safety costs.
//
// Opening is measured the way the editor meets it: each pass starts with the memory the
// previous one freed handed back to the system, so the tour's arrays, like the plain
// file's, land in fresh pages. The "Warm" pair shows the same work when the process
// keeps recycling its memory (a benchmark loop's luxury): there the plain read is a bare
// memory copy and decoding the first picture alone costs several times as much.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/Storage.h"
#include "storage/TourFile.h"
#include "storage/TourFormat.h"
#include "storage/TourInfoJson.h"
#include "storage/mdlStorage.h"

namespace {

// PELORAMA_BENCH_SLIDES makes a smaller tour for profiling runs.
int slideCount() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? n : 300;
}
constexpr int Width = 1280;
constexpr int Height = 800;

// Something like an application window: flat areas, frames, text, a few gradients.
QImage screenLike(int seed) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter p(&image);
    p.fillRect(0, 0, Width, 32, QColor(40, 60, 90));
    p.setPen(Qt::white);
    p.drawText(10, 22, QStringLiteral("Application — fenêtre %1").arg(seed));
    QLinearGradient toolbar(0, 32, 0, 72);
    toolbar.setColorAt(0, QColor(250, 250, 250));
    toolbar.setColorAt(1, QColor(210, 210, 215));
    p.fillRect(0, 32, Width, 40, toolbar);
    p.setPen(QColor(30, 30, 30));
    for (int row = 0; row < 30; ++row) {
        const int y = 90 + row * 22;
        p.fillRect(20, y, 220, 18,
                   (row + seed) % 7 ? QColor(255, 255, 255) : QColor(180, 205, 240));
        p.drawText(26, y + 14, QStringLiteral("Élément %1 de la liste").arg(row + seed));
        p.drawText(280, y + 14,
                   QStringLiteral("Texte de la ligne %1, colonne de détails, valeur %2")
                       .arg(row)
                       .arg((row * 37 + seed * 11) % 1000));
    }
    p.drawRect(260 + seed % 200, 300, 400, 200);
    p.end();
    return image;
}

struct LargeTour {
    LargeTour() {
        tour.Init();
        tour.setSizeX(Width);
        tour.setSizeY(Height);
        CaptureRecorder recorder(tour);
        // A few distinct screens, as a real recording repeats much of what it shows.
        for (int i = 0; i < slideCount(); ++i)
            recorder.RecordCapture(Picture::bitmap(screenLike(i)), std::nullopt);
        for (const auto& e : *tour.Bkgds()) {
            payload += e.value->pictureData();
            payload += e.value->thumbData();
        }
    }
    Tour tour;
    QByteArray payload;
};

LargeTour& largeTour() {
    static LargeTour instance;
    return instance;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString savedTour() {
    static const QString path = [] {
        const QString p = folder().filePath("large.plr");
        Storage root = mdlStorage::CreateFileStorage(p, true, true, true);
        TourFormat::SaveTo(largeTour().tour, root);
        root.Commit(0);
        return p;
    }();
    return path;
}

QString plainFile() {
    static const QString path = [] {
        const QString p = folder().filePath("plain.bin");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(largeTour().payload);
        return p;
    }();
    return path;
}

// Opened, read, and the first slide's picture decoded: what the editor needs to show it.
void openToFirstPicture(const QString& path) {
    TourFile::ReadResult read = TourFile::read(path);
    const BkgdImage& first = read.tour->Bkgds()->Item(1);
    benchmark::DoNotOptimize(
        CompressedImage{first.pictureData(), first.CompressedSize(), first.OriginalSize()}
            .toPicture());
}

void readWhole(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
}

// Lets the writes of earlier benchmarks reach the disk first, so that their write-back
// does not compete with whichever read happens to come next.
void quietDisk() {
    ::sync();
}

// Hands freed memory back to the system outside the timed part.
void freshMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// A save as the editor makes it: temporary file flushed to disk, backup, rename.
void saveTour(benchmark::State& state) {
    LargeTour& t = largeTour();
    const QString path = folder().filePath("saved.plr");
    for (auto _ : state) {
        if (!TourFile::write(t.tour, path)) state.SkipWithError("save failed");
    }
    state.counters["MB"] = double(t.payload.size()) / 1e6;
}

void writePlainFile(benchmark::State& state) {
    LargeTour& t = largeTour();
    const QString path = folder().filePath("written.bin");
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(t.payload);
    }
}

// Each pass starts from a quiet disk and with fresh memory.
template <typename Work>
void passesFromFreshMemory(benchmark::State& state, Work work) {
    quietDisk();
    for (auto _ : state) {
        freshMemory(state);
        work();
    }
}

void openTour(benchmark::State& state) {
    const QString path = savedTour();
    passesFromFreshMemory(state, [&] { openToFirstPicture(path); });
}

void readPlainFile(benchmark::State& state) {
    const QString path = plainFile();
    passesFromFreshMemory(state, [&] { readWhole(path); });
}

// What `pelorama --info` does: open, then describe every picture by its first bytes.
void infoTour(benchmark::State& state) {
    const QString path = savedTour();
    passesFromFreshMemory(state, [&] {
        TourFile::ReadResult read = TourFile::read(path);
        benchmark::DoNotOptimize(
            QJsonDocument(TourInfoJson::describe(*read.tour)).toJson(QJsonDocument::Indented));
    });
}

void openTourWarm(benchmark::State& state) {
    const QString path = savedTour();
    for (auto _ : state) openToFirstPicture(path);
}

void readPlainFileWarm(benchmark::State& state) {
    const QString path = plainFile();
    QByteArray buffer(largeTour().payload.size(), Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.read(buffer.data(), buffer.size()));
    }
}

}  // namespace

BENCHMARK(saveTour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(writePlainFile)->Unit(benchmark::kMillisecond)->UseRealTime();
// A pass takes a tenth of a second or more: give both sides enough of them.
BENCHMARK(openTour)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(readPlainFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(infoTour)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(openTourWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readPlainFileWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
