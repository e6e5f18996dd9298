#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>

#include "common/Checkerboard.h"
#include "export/ExportRefused.h"
#include "export/MediaFixture.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "export/TourFrames.h"
#include "export/VideoEncoder.h"
#include "export/VideoExporter.h"
#include "storage/FileSystemError.h"

namespace {

// An FFmpeg tool's standard output, empty when it failed.
QByteArray run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The video's stream and container as ffprobe reads them: "key=value" lines.
QMap<QString, QString> probe(const QString& file) {
    QMap<QString, QString> fields;
    const QByteArray out =
        run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,r_frame_rate,pix_fmt:format=duration",
                        "-of", "default=noprint_wrappers=1", file});
    for (const QByteArray& line : out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            fields.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return fields;
}

// Every frame decoded, as RGB images.
QList<QImage> decode(const QString& file, QSize size) {
    const QByteArray raw =
        run("ffmpeg", {"-v", "error", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 3;
    QList<QImage> frames;
    for (qsizetype at = 0; at + frameBytes <= raw.size(); at += frameBytes)
        frames << QImage(reinterpret_cast<const uchar*>(raw.constData() + at), size.width(),
                         size.height(), size.width() * 3, QImage::Format_RGB888)
                      .convertToFormat(QImage::Format_RGB32);
    return frames;
}

double meanLumaDifference(const QImage& a, const QImage& b) {
    const auto luma = [](QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); };
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(luma(a.pixel(x, y)) - luma(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

class VideoExporterTest : public MediaFixture {
  protected:
    void SetUp() override {
        MediaFixture::SetUp();
        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            GTEST_SKIP() << "ffprobe is not installed";
    }

    VideoExporter::Outcome write(const QString& output, bool replace = false,
                                 const VideoExporter::Progress& progress = {}) {
        VideoExporter::Request request;
        request.output = output;
        request.tourFile = dir.filePath("demo.plr");
        request.replaceExisting = replace;
        return VideoExporter(tour, blocks).run(request, progress);
    }
};

// Codec, size, rate and duration as asked, and frames at chosen moments (the ring, the
// note, mid-glide, the balloon) as the renderer draws them.
TEST_F(VideoExporterTest, BothFormatsHoldThePlaybacksFrames) {
    const PlaybackTimeline timeline(tour);
    ASSERT_EQ(timeline.duration(), 450 + 1200 + 200 + 1050 + 600);
    const TourFrames frames(timeline, VideoExporter::DefaultFps);
    const QSize size(SizeX, SizeY);  // the odd tour size rounded up
    struct Moment {
        const char* what;
        qint64 frame;
    };
    const QList<Moment> chosen{{"ring", 6}, {"note", 30}, {"mid-glide", 52}, {"balloon", 66}};
    for (const auto& [name, codec] :
         {std::pair{"demo.mp4", "h264"}, std::pair{"demo.webm", "vp9"}}) {
        SCOPED_TRACE(name);
        const QString output = dir.filePath(name);
        ASSERT_EQ(write(output), VideoExporter::Outcome::Done);
        const auto fields = probe(output);
        EXPECT_EQ(fields.value("codec_name"), codec);
        EXPECT_EQ(fields.value("width"), "64");
        EXPECT_EQ(fields.value("height"), "48");
        EXPECT_EQ(fields.value("r_frame_rate"), "30/1");
        EXPECT_EQ(fields.value("pix_fmt"), "yuv420p");
        EXPECT_NEAR(fields.value("duration").toDouble(), timeline.duration() / 1000.0, 1.0 / 30);

        const QList<QImage> decoded = decode(output, size);
        ASSERT_EQ(decoded.size(), frames.count());
        PlaybackFrameRenderer renderer(tour, timeline, blocks);
        for (const Moment& m : chosen) {
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(Qt::black);
            QPainter(&expected).drawImage(0, 0, renderer.render(frames.momentOf(m.frame)));
            EXPECT_LE(meanLumaDifference(decoded[m.frame], expected), 3.0) << m.what;
        }
        // The moments differ enough for the comparison to tell them apart.
        EXPECT_GT(meanLumaDifference(decoded[30], decoded[66]), 10.0);
    }
}

// The MP4 index comes before the frames, so a browser plays while it loads; the file says
// the program made it, so a second export may replace it.
TEST_F(VideoExporterTest, Mp4IndexFirstAndOwnVideoReplaced) {
    const QString output = dir.filePath("demo.mp4");
    ASSERT_EQ(write(output), VideoExporter::Outcome::Done);
    const QByteArray bytes = readFile(output);
    const qsizetype moov = bytes.indexOf("moov");
    const qsizetype mdat = bytes.indexOf("mdat");
    ASSERT_GT(moov, 0);
    EXPECT_LT(moov, mdat);
    EXPECT_TRUE(VideoExporter::isOwnVideo(output));
    EXPECT_EQ(write(output), VideoExporter::Outcome::Done);
}

// What the export may not touch is left as it was, and says why.
TEST_F(VideoExporterTest, RefusesWhatItMayNotReplace) {
    const QString other = dir.filePath("film.mp4");
    writeFile(other, "not ours");
    const QString folder = dir.filePath("dossier.webm");
    QDir(dir.path()).mkdir("dossier.webm");
    QFile::link(other, dir.filePath("lien.mp4"));
    const struct {
        QString output;
        const char* says;
    } cases[] = {{other, "n'est pas une vidéo de Pelorama"},
                 {folder, "n'est pas un fichier"},
                 {dir.filePath("lien.mp4"), "lien symbolique"},
                 {dir.filePath("film.avi"), "MP4 (.mp4) ou WebM (.webm)"},
                 {dir.filePath("vide.mp4"), "toutes sont masquées"}};
    // The last case: every slide masked, nothing to show.
    const auto maskAll = [&](bool masked) {
        for (const auto& entry : *tour.slides()) build.slide(entry.value.get()).setMasked(masked);
    };
    for (const auto& c : cases) {
        maskAll(c.output.endsWith("vide.mp4"));
        try {
            write(c.output);
            ADD_FAILURE() << "no refusal for " << c.output.toStdString();
        } catch (const ExportRefused& refused) {
            EXPECT_TRUE(refused.description().contains(QString::fromUtf8(c.says)))
                << refused.description().toStdString();
        }
    }
    maskAll(false);
    EXPECT_EQ(readFile(other), "not ours");
    // The author chose to replace it in the file dialog.
    EXPECT_EQ(write(other, true), VideoExporter::Outcome::Done);
    EXPECT_TRUE(VideoExporter::isOwnVideo(other));
}

// Annuler halfway leaves neither the video nor anything hidden beside it.
TEST_F(VideoExporterTest, AnInterruptedVideoLeavesNothing) {
    const QStringList before = entries(dir.path());
    const auto stopHalfway = [](qint64 done, qint64 total) { return done < total / 2; };
    EXPECT_EQ(write(dir.filePath("demo.webm"), false, stopHalfway),
              VideoExporter::Outcome::Interrupted);
    EXPECT_EQ(entries(dir.path()), before);
}

// A hidden area's pixels are in no frame, and a highlight is in every frame of its slide.
TEST_F(VideoExporterTest, HiddenAreasStayHidden) {
    const QRect board(8, 8, 24, 16);
    build.setSizeX(SizeX);  // a capture has the tour's size
    build.setSizeY(SizeY);
    Slide* s = recorder.RecordCapture(
        Picture::bitmap(Checkerboard::on(QSize(SizeX, SizeY), board, qRgb(90, 90, 90))),
        CapturedCursor{"65539", cursorImage(), QPoint(1, 2), QPoint(12, 12)});
    SlideExtras extras;
    extras.setHiddenAreas({{board.adjusted(-2, -2, 2, 2), 4}});
    build.slide(s).setExtras(extras);
    build.markBuilt();
    const PlaybackTimeline timeline(tour);
    const TourFrames frames(timeline, VideoExporter::DefaultFps);
    PlaybackFrameRenderer renderer(tour, timeline, blocks);
    int seen = 0;
    for (qint64 i = 0; i < frames.count(); ++i) {
        const PlaybackMoment moment = frames.momentOf(i);
        if (timeline.scenes()[std::size_t(moment.scene)].slide != s) continue;
        ++seen;
        ASSERT_EQ(Checkerboard::leak(renderer.render(moment)), QString()) << "frame " << i;
    }
    EXPECT_GT(seen, 0);
}

// A full disk is told as such, naming the video, not as an encoder's code.
TEST(VideoEncoderDisk, AFullDiskIsToldAsSuch) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    VideoEncoder::Settings settings;
    settings.codec = VideoEncoder::Codec::Vp9;
    settings.size = QSize(64, 48);
    try {
        VideoEncoder encoder(fd, "/dev/full", "/films/demo.webm", settings, 30);
        QImage frame(64, 48, QImage::Format_RGB32);
        for (int i = 0, lane = encoder.readyLane(); lane >= 0; lane = encoder.readyLane(), ++i) {
            frame.fill(qRgb(i * 8, 100, 200 - i * 5));
            encoder.add(lane, frame);
        }
        encoder.finish();
        ADD_FAILURE() << "a video was written to a full disk";
    } catch (const FileSystemError& failure) {
        EXPECT_EQ(failure.errnum(), ENOSPC);
        EXPECT_EQ(failure.path(), "/films/demo.webm");
    }
    ::close(fd);
}

// Lanes: one per core, each at least a second long, at most four, fewer for huge slides.
TEST(VideoEncoderLanes, OnePerCoreWithinLimits) {
    const struct {
        int threads;
        qint64 frames;
        QSize size;
        int lanes;
    } cases[] = {{2, 105, {64, 48}, 2},      {2, 20, {64, 48}, 1},
                 {1, 9000, {1280, 800}, 1},  {16, 9000, {1920, 1080}, 4},
                 {8, 9000, {3840, 2160}, 2}, {8, 9000, {8192, 4096}, 1},
                 {3, 60, {1280, 800}, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoEncoder::lanesFor(c.threads, c.frames, 30, c.size), c.lanes)
            << c.threads << " threads, " << c.frames << " frames";
}

}  // namespace
