// The video export of a tour of 60 corpus screens of 1280×800 (PELORAMA_BENCH_SLIDES for
// another count), each with a note, a balloon and a cursor gliding to the next slide's:
//  - on every core against on one core (the process pinned to it), in alternating order
//    (target: at least 1.7 times faster on two cores);
//  - against its floor, FFmpeg's own command-line encoder given the very same frames as
//    raw pictures through a pipe, with the same codec, preset, quality, keyframe interval
//    and threads (target: at most 2 times);
//  - the peak resident memory of `pelorama --video`, `--gif` and `--guide` on a tour of
//    1,000 slides (PELORAMA_BENCH_MEMORY_SLIDES), each in a process of its own (target:
//    under 300 MB).
#include <sched.h>

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "BenchTours.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "export/TourFrames.h"
#include "export/VideoEncoder.h"
#include "export/VideoExporter.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

constexpr QSize Size(1280, 800);

int slideCount() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_SLIDES");
    return n > 0 ? n : 60;
}

int memorySlideCount() {
    const int n = qEnvironmentVariableIntValue("PELORAMA_BENCH_MEMORY_SLIDES");
    return n > 0 ? n : 1000;
}

std::unique_ptr<Tour> buildTour(int slides, bool texts) {
    TourBuilder build;
    build.setSizeX(qint16(Size.width()));
    build.setSizeY(qint16(Size.height()));
    CaptureRecorder recorder(build.tour());
    const QImage arrow = BenchTours::arrow();
    for (int i = 0; i < slides; ++i) {
        // The pointer moves 40 pixels from one slide to the next, as between two clicks.
        Slide* s =
            recorder.RecordCapture(Picture::bitmap(BenchSupport::slideScreen(Size, i)),
                                   CapturedCursor{QStringLiteral("65539"), arrow, QPoint(0, 0),
                                                  QPoint(300 + (i % 10) * 40, 400)});
        if (!texts) {
            SlideExtras brief;
            brief.setDisplayTime(SlideExtras::MinDisplayTime);
            build.slide(s).setExtras(brief);
            continue;
        }
        BenchTours::annotate(build, s, QStringLiteral("Étape %1 : le menu Fichier").arg(i),
                             QStringLiteral("Choisissez « Enregistrer »"));
    }
    return build.finish();
}

Tour& tour() {
    static std::unique_ptr<Tour> built = buildTour(slideCount(), true);
    return *built;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The processors this process may run on, for itself and every thread it starts.
class CpuSet {
  public:
    static CpuSet all() {
        CpuSet set;
        CPU_ZERO(&set.m_set);
        for (int i = 0; i < CPU_SETSIZE && i < int(std::thread::hardware_concurrency()); ++i)
            CPU_SET(i, &set.m_set);
        return set;
    }
    static CpuSet first() {
        CpuSet set;
        CPU_ZERO(&set.m_set);
        CPU_SET(0, &set.m_set);
        return set;
    }
    void apply() const {
        // Every thread already running, then the new ones through the process's own mask.
        QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(pid_t(task.toInt()), sizeof m_set, &m_set);
    }

  private:
    cpu_set_t m_set;
};

void exportVideo(int threads) {
    OffscreenAnnotationRenderer renderer;
    VideoExporter::Request request;
    request.output = folder().filePath(QStringLiteral("ours.mp4"));
    request.tourFile = folder().filePath(QStringLiteral("demo.plr"));
    request.replaceExisting = true;
    request.threads = threads;
    VideoExporter(tour(), renderer).run(request);
}

// The export's frames as the encoder receives them (yuv420p), each distinct picture once,
// and for every frame the picture it shows; made once, untimed.
struct RawFrames {
    std::vector<QByteArray> pictures;
    std::vector<int> frames;
};

const RawFrames& rawFrames() {
    static const RawFrames raw = [] {
        RawFrames made;
        OffscreenAnnotationRenderer controls;
        const PlaybackTimeline timeline(tour());
        const TourFrames frames(timeline, VideoExporter::DefaultFps);
        PlaybackFrameRenderer renderer(tour(), timeline, controls);
        SwsContext* scaler = sws_getContext(Size.width(), Size.height(), AV_PIX_FMT_BGRA,
                                            Size.width(), Size.height(), AV_PIX_FMT_YUV420P,
                                            SWS_BILINEAR, nullptr, nullptr, nullptr);
        const int area = Size.width() * Size.height();
        std::optional<PlaybackMoment> shown;
        for (qint64 i = 0; i < frames.count(); ++i) {
            const PlaybackMoment moment = frames.momentOf(i);
            if (!shown || !(*shown == moment)) {
                const QImage picture = renderer.render(moment);
                QByteArray yuv(area * 3 / 2, Qt::Uninitialized);
                uint8_t* planes[3] = {reinterpret_cast<uint8_t*>(yuv.data()),
                                      reinterpret_cast<uint8_t*>(yuv.data()) + area,
                                      reinterpret_cast<uint8_t*>(yuv.data()) + area * 5 / 4};
                int strides[3] = {Size.width(), Size.width() / 2, Size.width() / 2};
                const uint8_t* source[1] = {picture.constBits()};
                const int sourceStride[1] = {int(picture.bytesPerLine())};
                sws_scale(scaler, source, sourceStride, 0, Size.height(), planes, strides);
                made.pictures.push_back(yuv);
                shown = moment;
            }
            made.frames.push_back(int(made.pictures.size()) - 1);
        }
        sws_freeContext(scaler);
        std::printf("video: %zu frames, %zu distinct pictures\n", made.frames.size(),
                    made.pictures.size());
        return made;
    }();
    return raw;
}

// FFmpeg's command-line encoder on the same frames, same settings.
void ffmpegFloor(int threads) {
    const RawFrames& raw = rawFrames();
    const QString command =
        QStringLiteral(
            "ffmpeg -v error -y -f rawvideo -pix_fmt yuv420p -s %1x%2 -r %3 -i - -c:v libx264 "
            "-preset %4 -crf %5 -g %6 -bf 0 -threads %7 -pix_fmt yuv420p -movflags +faststart "
            "'%8'")
            .arg(Size.width())
            .arg(Size.height())
            .arg(VideoExporter::DefaultFps)
            .arg(QString::fromLatin1(VideoEncoder::H264Preset))
            .arg(VideoEncoder::H264Crf)
            .arg(VideoExporter::DefaultFps * VideoEncoder::KeyframeSeconds)
            .arg(threads)
            .arg(folder().filePath(QStringLiteral("floor.mp4")));
    FILE* pipe = ::popen(command.toLocal8Bit().constData(), "w");
    if (!pipe) qFatal("ffmpeg could not be started");
    for (int index : raw.frames) {
        const QByteArray& picture = raw.pictures[std::size_t(index)];
        std::fwrite(picture.constData(), 1, std::size_t(picture.size()), pipe);
    }
    if (::pclose(pipe) != 0) qFatal("ffmpeg failed");
}

void BM_VideoAgainstFfmpeg(benchmark::State& state) {
    tour();
    rawFrames();
    const int threads = QThread::idealThreadCount();
    // FFmpeg works in a process of its own, whose processor time this one does not see:
    // the wall times are compared.
    const BenchSupport::Pair pair = BenchSupport::alternate(
        state, "video on every core", 0, [&] { ffmpegFloor(threads); },
        [&] { exportVideo(threads); });
    std::printf("video against FFmpeg's encoder: %.2f× in wall time, target at most 2×: %s\n",
                pair.wallRatio(), pair.wallRatio() <= 2.0 ? "met" : "MISSED");
    std::fflush(stdout);
    state.counters["slides"] = slideCount();
}
BENCHMARK(BM_VideoAgainstFfmpeg)
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseManualTime();

void BM_VideoAllCoresAgainstOne(benchmark::State& state) {
    tour();
    BenchSupport::Timing one;
    BenchSupport::Timing all;
    bool oneFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool single = (side == 0) == oneFirst;
            BenchSupport::freshMemory();
            // One core is one core: the whole process pinned to it, as on a machine that has
            // only one, where the export then finds one core to use.
            const CpuSet pinned = single ? CpuSet::first() : CpuSet::all();
            pinned.apply();
            (single ? one : all).time([&] { exportVideo(0); });
            CpuSet::all().apply();
        }
        oneFirst = !oneFirst;
    }
    const double speedup = all.wall > 0 ? one.wallMs() / all.wallMs() : 0;
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["one_core_s"] = one.wallMs() / 1e3;
    state.counters["all_cores_s"] = all.wallMs() / 1e3;
    state.counters["speedup"] = speedup;
    std::printf(
        "video on every core (%d): %.2f s (%.2f s processor) against one core %.2f s "
        "(%.2f s processor): %.2f× faster, target at least 1.7×: %s\n",
        QThread::idealThreadCount(), all.wallMs() / 1e3, all.cpuMs() / 1e3, one.wallMs() / 1e3,
        one.cpuMs() / 1e3, speedup, speedup >= 1.7 ? "met" : "MISSED");
    std::fflush(stdout);
}
BENCHMARK(BM_VideoAllCoresAgainstOne)
    ->Unit(benchmark::kSecond)
    ->Iterations(BenchSupport::roundsOr(2))
    ->UseRealTime();

// The program run on the tour; its peak resident size in MB, negative when it failed. A
// small Python process starts it: a child forked from this bench would count the bench's
// own pages until it becomes the program.
double peakOfRun(const QStringList& arguments) {
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(
        QStringLiteral("python3"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("import resource, subprocess, sys\n"
                                   "done = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, "
                                   "stderr=subprocess.DEVNULL)\n"
                                   "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss "
                                   "if done.returncode == 0 else -1024)\n"),
                    QStringLiteral(PELORAMA_BINARY)} +
            arguments);
    if (!run.waitForFinished(-1) || run.exitCode() != 0) return -1;
    return run.readAllStandardOutput().trimmed().toDouble() / 1024;  // kB
}

void BM_MediaMemory(benchmark::State& state) {
    const int slides = memorySlideCount();
    const QString tourFile = folder().filePath(QStringLiteral("long.plr"));
    {
        // Slides of the shortest fixed time: a long tour without hours of encoding.
        const std::unique_ptr<Tour> built = buildTour(slides, false);
        if (!TourFile::write(*built, tourFile)) qFatal("could not save the benchmark's tour");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QList<std::pair<const char*, QStringList>> runs{
        {"video", {"--video", tourFile, folder().filePath("long.mp4")}},
        {"gif", {"--gif", tourFile, folder().filePath("long.gif")}},
        {"guide", {"--guide", tourFile, folder().filePath("long.pdf")}}};
    for (auto _ : state) {
        for (const auto& [name, arguments] : runs) {
            const double peak = peakOfRun(arguments);
            state.counters[std::string(name) + "_peak_MB"] = peak;
            std::printf("%s of %d slides: peak %.1f MB, target under 300 MB: %s\n", name, slides,
                        peak,
                        peak > 0 && peak < 300 ? "met"
                        : peak < 0             ? "FAILED"
                                               : "MISSED");
            std::fflush(stdout);
        }
    }
}
BENCHMARK(BM_MediaMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
