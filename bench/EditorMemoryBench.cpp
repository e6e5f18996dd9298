// The editor's resident memory once the author has gone through every slide of a long
// tour: 1280 × 800 tours of 100 and 1,000 corpus screens, each slide different. Each tour
// is opened in a fresh process of this program, as the editor starts: the main window as
// the program makes it, the tour opened through "&Fichier > &Ouvrir...", then "&Suivante"
// up to the last slide, the viewer and the strip painting each step. That process then
// reads its own resident size and peak (VmRSS, VmHWM). Targets: 1,000 slides at most 1.3
// times the resident memory of 100, and at most 120 MB.
// PELORAMA_BENCH_SLIDES=n makes the tours n/3 and 10n/3 slides, as in the tour file bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <optional>

#include "BenchSupport.h"
#include "app/FrenchTranslations.h"
#include "app/SlideNavigator.h"
#include "app/WindowState.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "frame/ScriptedDialogs.h"
#include "model/CaptureRecorder.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

constexpr QSize Size(1280, 800);
constexpr double TargetRatio = 1.3;
constexpr double TargetMB = 120;
// The argument that makes this program the editor process measured.
const char* const EditorRole = "--editor-memory-of";

int slidesSmall() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? qMax(1, n / 3) : 100;
}
int slidesLarge() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? qMax(2, n * 10 / 3) : 1000;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QImage slideScreen(int n) {
    return BenchSupport::slideScreen(Size, n);
}

// A saved tour of that many captures.
QString builtTour(int slides) {
    TourBuilder build;
    build.setSizeX(qint16(Size.width()));
    build.setSizeY(qint16(Size.height()));
    CaptureRecorder recorder(build.tour());
    for (int i = 0; i < slides; ++i)
        recorder.RecordCapture(Picture::bitmap(slideScreen(i)), std::nullopt);
    const QString path = folder().filePath(QStringLiteral("tour-%1.plr").arg(slides));
    if (!TourFile::write(build.tour(), path)) qFatal("could not save the benchmark's tour");
    return path;
}

// What the editor process reports.
struct Resident {
    double rssMB = 0;
    double peakMB = 0;
    int slides = 0;  // how many it went through
};

// A full-HD desktop for the editor, as an author has; the offscreen platform's own is
// 800 × 600.
QString screenConfig() {
    const QString path = folder().filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,
                   "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return path;
}

std::optional<Resident> editorAfterEverySlide(const QString& tour) {
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + screenConfig());
    // The program's settings in the bench's folder: nothing of a previous session.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder().filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(EditorRole), tour});
    if (!editor.waitForFinished(-1) || editor.exitCode() != 0) return std::nullopt;
    const QList<QByteArray> words = editor.readAllStandardOutput().simplified().split(' ');
    if (words.size() != 3) return std::nullopt;
    return Resident{words[0].toDouble() / 1024, words[1].toDouble() / 1024, words[2].toInt()};
}

void editorMemory(benchmark::State& state) {
    const int small = slidesSmall();
    const int large = slidesLarge();
    const QString smallTour = builtTour(small);
    const QString largeTour = builtTour(large);
    std::optional<Resident> a;
    std::optional<Resident> b;
    for (auto _ : state) {
        a = editorAfterEverySlide(smallTour);
        b = editorAfterEverySlide(largeTour);
    }
    if (!a || !b || a->slides != small || b->slides != large) {
        state.SkipWithError("the editor did not go through every slide");
        return;
    }
    const double ratio = b->rssMB / a->rssMB;
    state.counters["small_slides"] = small;
    state.counters["large_slides"] = large;
    state.counters["small_rss_MB"] = a->rssMB;
    state.counters["small_peak_MB"] = a->peakMB;
    state.counters["large_rss_MB"] = b->rssMB;
    state.counters["large_peak_MB"] = b->peakMB;
    state.counters["ratio_rss"] = ratio;
    state.counters["target_ratio"] = TargetRatio;
    state.counters["target_MB"] = TargetMB;
    std::printf("editor after every slide, %d slides: %.1f MB resident (peak %.1f MB)\n", small,
                a->rssMB, a->peakMB);
    std::printf("editor after every slide, %d slides: %.1f MB resident (peak %.1f MB)\n", large,
                b->rssMB, b->peakMB);
    std::printf("resident %d / %d slides: %.2f×, target at most %.2f×: %s\n", large, small, ratio,
                TargetRatio, ratio <= TargetRatio ? "met" : "MISSED");
    std::printf("resident with %d slides: %.1f MB, target at most %.0f MB: %s\n", large, b->rssMB,
                TargetMB, b->rssMB <= TargetMB ? "met" : "MISSED");
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------
// The editor process

// Runs what the last step queued (the viewer's and the strip's paints among it).
void paintPending() {
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// "VmRSS" or "VmHWM" of this process, in kB.
qint64 statusKB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ')[0].toLongLong();
    return -1;
}

// Prints "<VmRSS kB> <VmHWM kB> <slides gone through>" once the author has gone through
// every slide of the tour.
int editorProcess(int argc, char** argv, const QString& tour) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    FrenchTranslations french;
    french.install(app);
    // The author picks the tour in the open dialog; any other question is cancelled.
    ScriptedDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Open, tour);
    Dialogs::install(&dialogs);
    Tour::seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
    CurrentTour.reset();

    int reached = 0;
    {
        frmMain window;
        WindowState::showRestored(window);
        paintPending();
        window.mnu_file(1)->trigger();
        paintPending();
        if (CurrentTour) {
            const int count = CurrentTour->slides()->Count();
            for (int i = 1; i < count; ++i) {
                window.mnu_dia(1)->trigger();
                paintPending();
            }
            reached = window.navigator()->position() == count ? count : 0;
        }
        std::printf("%lld %lld %d\n", statusKB("VmRSS"), statusKB("VmHWM"), reached);
        std::fflush(stdout);
    }
    CurrentTour.reset();
    Dialogs::install(nullptr);
    return reached > 0 ? 0 : 1;
}

}  // namespace

BENCHMARK(editorMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], EditorRole) == 0)
        return editorProcess(1, argv, QString::fromLocal8Bit(argv[2]));
    return BenchSupport::runHeadless(argc, argv);
}
