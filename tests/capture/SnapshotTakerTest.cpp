#include <gtest/gtest.h>

#include "capture/NullPointerReader.h"
#include "capture/NullScreenGrabber.h"
#include "capture/SnapshotTaker.h"
#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
#include "model/TourBuilder.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"

namespace {

// Every pixel differs from its neighbours, so that an area off by one shows.
QImage desktop(int w = 400, int h = 300) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, (x * 7 + y) & 255));
    return image;
}

// A pointer with straight (not premultiplied) half-transparent pixels.
QImage softPointer() {
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 0; i < 12; ++i) image.setPixel(i, i, qRgba(200, 40, 10, 20 * i + 15));
    return image;
}

class SnapshotTakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.setDesktop(desktop());
        pointerAt({0, 0});
    }
    void pointerAt(QPoint position, bool overOwnWindow = false) {
        pointer.setState({position, softPointer(), QPoint(2, 3), overOwnWindow});
    }

    NullScreenGrabber screen;
    NullPointerReader pointer;
    SnapshotTaker taker{screen, pointer};
    const QRect area{100, 50, 64, 48};
};

TEST_F(SnapshotTakerTest, GrabsExactlyThePixelsOfTheArea) {
    const Snapshot shot = taker.take(area);
    EXPECT_EQ(screen.grabs(), QList<QRect>{area});
    ASSERT_EQ(shot.picture.kind(), Picture::Kind::Bitmap);
    EXPECT_EQ(shot.picture.image().convertToFormat(QImage::Format_RGB32), desktop().copy(area));
}

TEST_F(SnapshotTakerTest, KeepsThePointerOnlyWhenItIsInsideTheAreaAndNotOverOurWindows) {
    struct Case {
        const char* what;
        QPoint position;
        bool overOwnWindow;
        std::optional<QPoint> onSlide;
    };
    const Case cases[] = {
        {"inside", {110, 70}, false, QPoint(10, 20)},
        {"on the top-left corner", {100, 50}, false, QPoint(0, 0)},
        {"on the line just past the far edges", {164, 98}, false, QPoint(64, 48)},
        {"one pixel further right", {165, 70}, false, std::nullopt},
        {"one pixel above", {110, 49}, false, std::nullopt},
        {"inside, but over one of our windows", {110, 70}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        pointerAt(c.position, c.overOwnWindow);
        const Snapshot shot = taker.take(area);
        ASSERT_EQ(shot.cursor.has_value(), c.onSlide.has_value()) << c.what;
        if (!shot.cursor) continue;
        EXPECT_EQ(shot.cursor->position, *c.onSlide) << c.what;
        EXPECT_EQ(shot.cursor->hotSpot, QPoint(2, 3)) << c.what;
        EXPECT_EQ(shot.cursor->image, softPointer()) << c.what;
        EXPECT_FALSE(shot.cursor->key.isEmpty()) << c.what;
    }
}

TEST_F(SnapshotTakerTest, APointerWithoutImageGivesNoCursor) {
    pointer.setState({QPoint(110, 70), QImage(), QPoint(), false});
    EXPECT_FALSE(taker.take(area).cursor);
}

TEST_F(SnapshotTakerTest, AGrabOfAnotherSizeIsAnError) {
    struct ShortScreen final : ScreenGrabber {
        QImage grab(const QRect& r) override {
            QImage image(r.width() - 1, r.height(), QImage::Format_RGB32);
            image.fill(Qt::gray);
            return image;
        }
    } shortScreen;
    EXPECT_THROW(SnapshotTaker(shortScreen, pointer).take(area), PeloramaError);
}

// The capture as the tour stores it: the same pointer twice shares one image, which
// keeps its transparency.
TEST_F(SnapshotTakerTest, RecordedPointersShareOneImageThatKeepsItsAlpha) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setSizeX(qint16(area.width()));
    build.setSizeY(qint16(area.height()));
    CaptureRecorder recorder(tour);
    pointerAt({120, 60});
    for (int i = 0; i < 2; ++i) {
        const Snapshot shot = taker.take(area);
        recorder.RecordCapture(shot.picture, shot.cursor);
    }
    pointer.setState({QPoint(120, 60), softPointer().mirrored(), QPoint(2, 3), false});
    const Snapshot other = taker.take(area);
    recorder.RecordCapture(other.picture, other.cursor);

    ASSERT_EQ(tour.CursorImages()->Count(), 2);
    const QString key = tour.slides()->Item(1)->myCursor()->cursorKey();
    EXPECT_EQ(tour.slides()->Item(2)->myCursor()->cursorKey(), key);
    EXPECT_NE(tour.slides()->Item(3)->myCursor()->cursorKey(), key);
    const cursorImage* stored = tour.CursorImages()->Item(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->refCount(), 2);
    const Picture back =
        CompressedImage{stored->pictureData(), stored->CompressedSize(), stored->OriginalSize()}
            .toPicture();
    // Drawn over a slide, the stored pointer looks as the screen showed it, soft edges
    // included.
    EXPECT_EQ(back.image().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              softPointer().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
