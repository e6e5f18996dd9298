// Saving, opening and describing (`pelorama --info`) tours of corpus screens against the
// least the same step must do with the same bytes, in the same run, in alternation, each
// pass of either side in fresh memory (the memory freed before is handed back to the
// system, as in a program that has just started):
//  - save of a 300-slide 1280×800 tour against writing its file's bytes and flushing them
//    to disk (fsync), as the save does;
//  - open, up to the first slide's picture decoded, against reading the whole file into a
//    fresh buffer (target: at most 0.3 times: opening reads what it shows, not the file);
//  - open of 1,000 slides against open of 100 (target: at most 1.5 times);
//  - the description `--info` prints, of 1,000 slides, against reading the file as `cat`
//    does, in this process (target: at most 3 times).
// PELORAMA_BENCH_SLIDES=n makes the 300-slide tour n slides and the others n/3 and 10n/3.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>
#include <map>

#include "BenchSupport.h"
#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"
#include "storage/TourInfoJson.h"

namespace {

int slides300() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? n : 300;
}
int slides100() {
    return qMax(1, slides300() / 3);
}
int slides1000() {
    return slides300() * 10 / 3;
}
constexpr QSize Size(1280, 800);

QImage slideScreen(int n) {
    return BenchSupport::slideScreen(Size, n);
}

struct BuiltTour {
    explicit BuiltTour(int slides) {
        build.setSizeX(qint16(Size.width()));
        build.setSizeY(qint16(Size.height()));
        CaptureRecorder recorder(tour);
        for (int i = 0; i < slides; ++i)
            recorder.RecordCapture(Picture::bitmap(slideScreen(i)), std::nullopt);
        path = folder().filePath(QStringLiteral("tour-%1.plr").arg(slides));
        if (!TourFile::write(tour, path)) qFatal("could not save the benchmark's tour");
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
    static QTemporaryDir& folder() {
        static QTemporaryDir dir;
        return dir;
    }
    TourBuilder build;
    Tour& tour = build.tour();
    QString path;
    QByteArray bytes;  // the saved file's
};

BuiltTour& tourOf(int slides) {
    static std::map<int, std::unique_ptr<BuiltTour>> built;
    auto& t = built[slides];
    if (!t) t = std::make_unique<BuiltTour>(slides);
    return *t;
}

// Opened, read, and the first slide's picture decoded: what the editor needs to show it.
void openToFirstPicture(const QString& path) {
    TourFile::ReadResult read = TourFile::read(path);
    const BkgdImage& first = read.tour->Bkgds()->Item(1);
    benchmark::DoNotOptimize(
        CompressedImage{first.pictureData(), first.CompressedSize(), first.OriginalSize()}
            .toPicture());
}

// The whole file into a fresh buffer.
void readWhole(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
}

void writeAndFlush(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.flush();
    ::fsync(f.handle());
}

// Fresh memory, and the writes of earlier passes on the disk, so that their write-back
// does not fall on whichever pass comes next.
void quietAndFresh() {
    ::sync();
    BenchSupport::freshMemory();
}

void saveAgainstFlushedWrite(benchmark::State& state) {
    BuiltTour& t = tourOf(slides300());
    const QString saved = BuiltTour::folder().filePath("saved.plr");
    const QString written = BuiltTour::folder().filePath("written.bin");
    BenchSupport::alternate(
        state, "save", 0, [&] { writeAndFlush(written, t.bytes); },
        [&] {
            if (!TourFile::write(t.tour, saved)) state.SkipWithError("save failed");
        },
        quietAndFresh);
    state.counters["MB"] = double(t.bytes.size()) / 1e6;
}

void openAgainstPlainRead(benchmark::State& state) {
    const BuiltTour& t = tourOf(slides300());
    BenchSupport::alternate(
        state, "open", 0.3, [&] { readWhole(t.path); }, [&] { openToFirstPicture(t.path); },
        quietAndFresh);
    state.counters["MB"] = double(t.bytes.size()) / 1e6;
}

void open1000Against100(benchmark::State& state) {
    const BuiltTour& small = tourOf(slides100());
    const BuiltTour& large = tourOf(slides1000());
    BenchSupport::alternate(
        state, "open of 10 times the slides", 1.5, [&] { openToFirstPicture(small.path); },
        [&] { openToFirstPicture(large.path); }, quietAndFresh);
}

// What `pelorama --info` does: open, then describe every picture by its first bytes.
void infoAgainstCat(benchmark::State& state) {
    const BuiltTour& t = tourOf(slides1000());
    BenchSupport::alternate(
        state, "--info", 3, [&] { readWhole(t.path); },
        [&] {
            TourFile::ReadResult read = TourFile::read(t.path);
            benchmark::DoNotOptimize(
                QJsonDocument(TourInfoJson::describe(*read.tour)).toJson(QJsonDocument::Indented));
        },
        quietAndFresh);
}

}  // namespace

BENCHMARK(saveAgainstFlushedWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(10))
    ->UseManualTime();
BENCHMARK(openAgainstPlainRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(20))
    ->UseManualTime();
BENCHMARK(open1000Against100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(20))
    ->UseManualTime();
BENCHMARK(infoAgainstCat)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSupport::roundsOr(20))
    ->UseManualTime();

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
