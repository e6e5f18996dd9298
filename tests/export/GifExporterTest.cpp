#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <numeric>

#include "common/Checkerboard.h"
#include "export/ExportRefused.h"
#include "export/GifExporter.h"
#include "export/MediaFixture.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "export/TourFrames.h"

namespace {

// A GIF as a browser shows it: each picture composited, and how long it stays.
struct Shown {
    QList<QImage> pictures;
    QList<int> delaysMs;
    int total() const { return std::accumulate(delaysMs.begin(), delaysMs.end(), 0); }
};

Shown play(const QString& path) {
    QImageReader reader(path, "gif");
    Shown shown;
    QImage picture;
    while (reader.read(&picture)) {
        shown.pictures << picture.convertToFormat(QImage::Format_RGB32);
        shown.delaysMs << reader.nextImageDelay();
    }
    return shown;
}

class GifExporterTest : public MediaFixture {
  protected:
    GifExporter::Written write(const QString& output, int width = 0, qint64 maxBytes = 0,
                               bool replace = false, const GifExporter::Progress& progress = {}) {
        GifExporter::Request request;
        request.output = output;
        request.tourFile = dir.filePath("demo.plr");
        request.replaceExisting = replace;
        request.width = width;
        request.maxBytes = maxBytes;
        return GifExporter(tour, blocks).run(request, progress);
    }

    // The distinct moments of the tour at `fps`, as the exporter draws them.
    QList<QImage> distinctFrames(int fps) {
        const PlaybackTimeline timeline(tour);
        const TourFrames frames(timeline, fps);
        PlaybackFrameRenderer renderer(tour, timeline, blocks);
        QList<QImage> distinct;
        std::optional<PlaybackMoment> last;
        for (qint64 i = 0; i < frames.count(); ++i) {
            const PlaybackMoment moment = frames.momentOf(i);
            if (last && *last == moment) continue;
            distinct << renderer.render(moment);
            last = moment;
        }
        return distinct;
    }
};

// Ten frames a second, each moment once, lasting in all the playback's duration; what
// shows is what the renderer drew.
TEST_F(GifExporterTest, TheFramesOfPlaybackMergedAndTimed) {
    const QString output = dir.filePath("demo.gif");
    const GifExporter::Written written = write(output);
    EXPECT_EQ(written.outcome, GifExporter::Outcome::Done);
    EXPECT_EQ(written.fps, GifExporter::DefaultFps);
    EXPECT_EQ(written.size, QSize(SizeX - 1, SizeY - 1));
    EXPECT_EQ(written.bytes, QFile(output).size());
    EXPECT_TRUE(GifExporter::isOwnGif(output));

    const Shown shown = play(output);
    EXPECT_NEAR(shown.total(), PlaybackTimeline(tour).duration(), 10);
    const QList<QImage> expected = distinctFrames(GifExporter::DefaultFps);
    ASSERT_EQ(shown.pictures.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(shown.pictures[i].size(), expected[i].size());
        // Fewer than 256 colours per frame here: the palette keeps them nearly exact.
        int far = 0;
        for (int y = 0; y < expected[i].height(); ++y)
            for (int x = 0; x < expected[i].width(); ++x)
                far += Checkerboard::distance(shown.pictures[i].pixel(x, y),
                                              expected[i].pixel(x, y)) > 24;
        EXPECT_LE(far, expected[i].width() * expected[i].height() / 50) << "frame " << i;
    }
}

// A narrower GIF keeps the proportions; a limit is met by fewer frames, then a narrower
// picture, or refused with nothing written.
TEST_F(GifExporterTest, WidthAndSizeLimit) {
    build.setSizeX(SizeX);
    build.setSizeY(SizeY);
    const QString narrow = dir.filePath("etroit.gif");
    // Never wider than the tour.
    EXPECT_EQ(write(narrow, GifExporter::MaxWidth).size, QSize(SizeX, SizeY));

    Slide* wide = nullptr;
    {
        // A large, busy slide whose GIF is far above a small limit.
        build.setSizeX(640);
        build.setSizeY(400);
        QImage busy(640, 400, QImage::Format_RGB32);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                busy.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x ^ y) % 256));
        wide = recorder.RecordCapture(Picture::bitmap(busy), std::nullopt);
        build.markBuilt();
    }
    ASSERT_NE(wide, nullptr);
    const GifExporter::Written free = write(narrow, 320);
    EXPECT_EQ(free.size, QSize(320, 200));
    const qint64 limit = free.bytes;
    const GifExporter::Written limited = write(narrow, 0, limit);
    EXPECT_LE(limited.bytes, limit);
    EXPECT_LE(QFile(narrow).size(), limit);
    EXPECT_EQ(limited.fps, GifExporter::LimitedFps);
    EXPECT_LT(limited.size.width(), 640);
    EXPECT_NEAR(double(limited.size.height()) / limited.size.width(), 400.0 / 640, 0.02);

    const QByteArray before = readFile(narrow);
    try {
        write(narrow, 0, 200);
        ADD_FAILURE() << "a 200-byte limit was met";
    } catch (const ExportRefused& refused) {
        EXPECT_TRUE(refused.description().contains("ne tient pas dans 200 octets"))
            << refused.description().toStdString();
    }
    EXPECT_EQ(readFile(narrow), before);
}

// What the export may not touch is left as it was; Annuler leaves nothing behind.
TEST_F(GifExporterTest, RefusalsAndInterruption) {
    const QString other = dir.filePath("anim.gif");
    writeFile(other, "GIF89a not ours");
    try {
        write(other);
        ADD_FAILURE() << "a GIF not made here was replaced";
    } catch (const ExportRefused& refused) {
        EXPECT_TRUE(refused.description().contains("n'est pas un GIF animé de Pelorama"));
    }
    EXPECT_EQ(readFile(other), "GIF89a not ours");
    EXPECT_THROW(write(dir.filePath("anim.png")), ExportRefused);
    EXPECT_THROW(write(dir.filePath("x.gif"), 20), ExportRefused);
    // A tour whose every slide is masked has nothing to show.
    for (const auto& entry : *tour.slides()) build.slide(entry.value.get()).setMasked(true);
    try {
        write(dir.filePath("vide.gif"));
        ADD_FAILURE() << "a GIF of no slide was written";
    } catch (const ExportRefused& refused) {
        EXPECT_TRUE(refused.description().contains("toutes sont masquées"));
    }
    for (const auto& entry : *tour.slides()) build.slide(entry.value.get()).setMasked(false);

    const QStringList before = entries(dir.path());
    const auto stopHalfway = [](qint64 done, qint64 total) { return done < total / 2; };
    EXPECT_EQ(write(dir.filePath("demo.gif"), 0, 0, false, stopHalfway).outcome,
              GifExporter::Outcome::Interrupted);
    EXPECT_EQ(entries(dir.path()), before);
}

TEST(GifExporterSize, ReadsTheUsualForms) {
    const struct {
        const char* text;
        qint64 bytes;
    } cases[] = {{"10M", 10 * 1024 * 1024},
                 {"800k", 800 * 1024},
                 {"2000000", 2000000},
                 {"1G", 1024LL * 1024 * 1024},
                 {"5 Mo", 5 * 1024 * 1024},
                 {"0", -1},
                 {"-3M", -1},
                 {"dix", -1},
                 {"10MM", -1},
                 {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GifExporter::parseSize(c.text).value_or(-1), c.bytes) << c.text;
}

// A hidden area's pixels are in no frame of the GIF.
TEST_F(GifExporterTest, HiddenAreasStayHidden) {
    build.setSizeX(SizeX);
    build.setSizeY(SizeY);
    const QRect board(8, 8, 24, 16);
    Slide* s = recorder.RecordCapture(
        Picture::bitmap(Checkerboard::on(QSize(SizeX, SizeY), board, qRgb(90, 90, 90))),
        std::nullopt);
    SlideExtras extras;
    extras.setHiddenAreas({{board.adjusted(-2, -2, 2, 2), 4}});
    build.slide(s).setExtras(extras);
    build.markBuilt();
    const QString output = dir.filePath("cache.gif");
    write(output);
    const Shown shown = play(output);
    ASSERT_FALSE(shown.pictures.isEmpty());
    for (const QImage& picture : shown.pictures) EXPECT_EQ(Checkerboard::leak(picture), QString());
}

}  // namespace
