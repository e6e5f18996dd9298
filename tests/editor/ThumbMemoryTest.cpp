#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "imaging/Picture.h"
#include "model/CaptureRecorder.h"
#include "model/TourBuilder.h"

namespace {

// Going through a long tour keeps the pictures of the cells in view and of the last
// ones shown, not of every slide passed.
TEST(ThumbMemoryTest, OnlyTheCellsInViewAndTheLastShownKeepTheirPictures) {
    constexpr int Slides = ThumbViewer::SparePictures + 150;
    TourBuilder build;
    build.setSizeX(32);
    build.setSizeY(24);
    build.setSizeThumbX(16);
    build.setSizeThumbY(12);
    Tour& tour = build.tour();
    CaptureRecorder recorder(tour);
    for (int i = 0; i < Slides; ++i) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(qRgb(i % 256, (i * 7) % 256, 90));
        recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
    }

    ThumbViewer strip;
    QObject::connect(&strip, &ThumbViewer::MustRefresh, [](bool& doIt) { doIt = true; });
    const Thumb probe;
    strip.resize(probe.CellWidth() + strip.scrollBar()->sizeHint().width() + 4,
                 3 * probe.CellHeight());
    strip.show();
    strip.Init(&tour);

    const auto held = [&] {
        int n = 0;
        for (int p = 1; p <= strip.count(); ++p) n += strip.thumbAt(p)->holdsPicture();
        return n;
    };
    const auto inView = [&] {
        int n = 0;
        for (int p = 1; p <= strip.count(); ++p) n += !strip.thumbAt(p)->isHidden();
        return n;
    };
    for (int p = 1; p <= Slides; ++p) {
        strip.setSelectedThumb(p);
        strip.EnsureThumbVisible(p);
        QCoreApplication::processEvents();
        ASSERT_LE(held(), inView() + ThumbViewer::SparePictures) << "at slide " << p;
    }
    EXPECT_TRUE(strip.thumbAt(Slides)->holdsPicture());
    EXPECT_FALSE(strip.thumbAt(1)->holdsPicture()) << "the first cells let theirs go";

    // Back at the start, the first cell shows its picture again.
    strip.setSelectedThumb(1);
    strip.EnsureThumbVisible(1);
    QCoreApplication::processEvents();
    const QImage again = strip.thumbAt(1)->picture();
    EXPECT_FALSE(again.isNull());
    EXPECT_EQ(again.pixel(2, 2), qRgb(0, 0, 90));
}

}  // namespace
