#include <gtest/gtest.h>

#include "common/TestMessageBoxes.h"
#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

Picture screen(int w, int h, QColor color = Qt::darkCyan) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return Picture::bitmap(image);
}

CapturedCursor arrow(const QString& key) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, 0xFF000000);
    return {key, image, QPoint(1, 2), QPoint(100, 50)};
}

class CaptureRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        build.setSizeX(64);
        build.setSizeY(48);
    }
    TourBuilder build;
    Tour& tour = build.tour();
    CaptureRecorder recorder{tour};
};

TEST_F(CaptureRecorderTest, ACaptureAddsOneBackgroundAndOneSlideUnderOneKey) {
    Slide* s = recorder.RecordCapture(screen(64, 48), std::nullopt);
    ASSERT_EQ(tour.slides()->Count(), 1);
    ASSERT_EQ(tour.Bkgds()->Count(), 1);
    const BkgdImage& bg = tour.Bkgds()->Item(1);
    EXPECT_EQ(s->key(), bg.key());
    EXPECT_EQ(s->bkImageRef(), bg.key());
    EXPECT_EQ(bg.refCount(), 1);
    EXPECT_FALSE(s->hasCursor());
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
    EXPECT_TRUE(tour.dirty());

    const Picture full =
        CompressedImage{bg.pictureData(), bg.CompressedSize(), bg.OriginalSize()}.toPicture();
    EXPECT_EQ(full.size(), QSize(64, 48));
    const Picture thumb =
        CompressedImage{bg.thumbData(), bg.ThumbCompressedSize(), bg.ThumbOriginalSize()}
            .toPicture();
    EXPECT_EQ(thumb.size(), QSize(80, 60));  // the tour's thumbnail size, whatever the capture
}

TEST_F(CaptureRecorderTest, CapturesWithTheSameCursorShareItsImage) {
    recorder.RecordCapture(screen(64, 48), arrow("4242"));
    Slide* second = recorder.RecordCapture(screen(64, 48), arrow("4242"));
    ASSERT_EQ(tour.CursorImages()->Count(), 1);
    EXPECT_EQ(tour.CursorImages()->Item(QString("4242"))->refCount(), 2);
    ASSERT_TRUE(second->hasCursor());
    const Cursor* c = second->myCursor();
    EXPECT_EQ(c->cursorKey(), "4242");
    EXPECT_EQ(QPoint(c->x(), c->y()), QPoint(100, 50));
    EXPECT_EQ(QPoint(c->xHot(), c->yHot()), QPoint(1, 2));
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(tour.slides()->Item(1)->nextSlide(), second);
}

TEST_F(CaptureRecorderTest, PastedBackgroundGetsItsOwnKeyAndLeavesSharersIntact) {
    Slide* s = recorder.RecordCapture(screen(64, 48), std::nullopt);
    tour.run(SlideEdits::duplicateSlide(tour, s->key()));
    Slide* dup = tour.slides()->Item(2);
    const QString shared = s->bkImageRef();
    ASSERT_TRUE(recorder.PasteBackground(*s, screen(64, 48, Qt::red)));
    EXPECT_NE(s->bkImageRef(), shared);
    EXPECT_EQ(dup->bkImageRef(), shared);
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 1);
    EXPECT_EQ(tour.Bkgds()->Item(s->bkImageRef()).refCount(), 1);
}

TEST_F(CaptureRecorderTest, PasteOfAnotherSizeChangesNothing) {
    Slide* s = recorder.RecordCapture(screen(64, 48), std::nullopt);
    const QString before = s->bkImageRef();
    EXPECT_FALSE(recorder.PasteBackground(*s, screen(65, 48)));
    EXPECT_EQ(s->bkImageRef(), before);
    EXPECT_EQ(tour.Bkgds()->Count(), 1);
}

}  // namespace
