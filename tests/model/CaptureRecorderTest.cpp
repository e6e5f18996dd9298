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

// A screen captured again, or one the author has looked at, is stored once; the pictures
// are told apart by their pixels, never by their hash alone.
class CaptureTwinsTest : public CaptureRecorderTest {
  protected:
    static Picture withDot(int x, int y) {
        QImage image = screen(64, 48).image();
        image.setPixel(x, y, qRgb(255, 0, 0));
        return Picture::bitmap(image);
    }
};

TEST_F(CaptureTwinsTest, AScreenCapturedAgainSharesItsBackgroundThroughUndoAndRedo) {
    Slide* first = recorder.RecordCapture(screen(64, 48), std::nullopt);
    Slide* other = recorder.RecordCapture(withDot(63, 47), std::nullopt);
    Slide* again = recorder.RecordCapture(screen(64, 48), std::nullopt);
    ASSERT_EQ(tour.slides()->Count(), 3);
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
    EXPECT_NE(other->bkImageRef(), first->bkImageRef());
    EXPECT_EQ(again->bkImageRef(), first->bkImageRef());
    EXPECT_NE(again->key(), first->key());
    EXPECT_EQ(tour.Bkgds()->Item(first->bkImageRef()).refCount(), 2);

    const QString shared = first->bkImageRef();
    tour.undoStack()->undo();
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 1);
    tour.undoStack()->redo();
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 2);

    // With every slide showing it gone, the background is no twin any more.
    tour.undoStack()->setIndex(0);
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    Slide* anew = recorder.RecordCapture(screen(64, 48), std::nullopt);
    EXPECT_EQ(tour.Bkgds()->Count(), 1);
    EXPECT_EQ(anew->bkImageRef(), anew->key());
}

TEST_F(CaptureTwinsTest, AHashThatMatchesOtherPixelsIsNoTwin) {
    Slide* first = recorder.RecordCapture(screen(64, 48), std::nullopt);
    const Picture other = withDot(10, 10);
    const quint64 hash = PictureTwins::hashOf(other.image());
    tour.pictureTwins().remember(first->bkImageRef(), hash);  // as a collision would
    EXPECT_FALSE(tour.pictureTwins().twinOf(*tour.Bkgds(), other.image(), hash));
    Slide* second = recorder.RecordCapture(other, std::nullopt);
    EXPECT_NE(second->bkImageRef(), first->bkImageRef());
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
}

// A tour read from a file is not decoded to look for twins: only what was shown counts.
TEST_F(CaptureTwinsTest, OnlyBackgroundsShownCountForAnOpenedTour) {
    recorder.RecordCapture(screen(64, 48), std::nullopt);
    const auto stored = std::make_shared<BkgdImage>(tour.Bkgds()->Item(1));
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        TourBuilder reopened;
        reopened.setSizeX(64);
        reopened.setSizeY(48);
        reopened.addBackground(stored, 0);
        Tour& other = reopened.tour();
        if (shown) {
            const QImage pixels = stored->picture().toPicture().image();
            other.pictureTwins().remember(stored->key(), PictureTwins::hashOf(pixels));
        }
        Slide* s = CaptureRecorder(other).RecordCapture(screen(64, 48), std::nullopt);
        EXPECT_EQ(other.Bkgds()->Count(), shown ? 1 : 2);
        EXPECT_EQ(s->bkImageRef() == stored->key(), shown);
    }
}

// The click and the proposed step go in with the slide, in one step of the undo stack.
TEST_F(CaptureRecorderTest, AClickAndItsStepComeWithTheSlideInOneStep) {
    Balloon::State step;
    step.x = 10;
    step.y = 12;
    step.width = 40;
    step.height = 30;
    step.rtfText = QStringLiteral("{\\rtf1\\ansi Cliquez}");
    step.visible = true;
    auto command = recorder.captureCommand(screen(64, 48), arrow("7"), {QPoint(5, 6), step});
    tour.run(std::move(command));
    ASSERT_EQ(tour.slides()->Count(), 1);
    const Slide* s = tour.slides()->Item(1);
    ASSERT_TRUE(s->extras().click());
    EXPECT_EQ(s->extras().click()->at, QPoint(5, 6));
    EXPECT_EQ(s->myBalloon()->state(), step);
    EXPECT_EQ(tour.undoStack()->count(), 1);
    tour.undoStack()->undo();
    EXPECT_EQ(tour.slides()->Count(), 0);
    tour.undoStack()->redo();
    EXPECT_EQ(tour.slides()->Item(1)->extras().click()->at, QPoint(5, 6));

    // The capture key makes neither.
    Slide* keyed = recorder.RecordCapture(screen(64, 48, Qt::red), std::nullopt);
    EXPECT_FALSE(keyed->extras().click());
    EXPECT_FALSE(keyed->myBalloon()->visible());
}
