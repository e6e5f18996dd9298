#include <gtest/gtest.h>

#include <QImage>

#include "common/Checkerboard.h"
#include "model/SlideMarksPainter.h"

namespace {

const QRgb Around = qRgb(90, 140, 60);

QImage boardOn(QSize size, QRect board) {
    return Checkerboard::on(size, board, Around);
}

using Checkerboard::leak;

// Whatever the area's size against the blocks, and at the slide's size or a thumbnail's,
// nothing of the board shows and nothing outside the area changes.
TEST(SlideMarksPainterTest, AHiddenAreaShowsNothingOfWhatItHides) {
    const struct {
        const char* name;
        QRect area;
        int block;
        double scale;
    } cases[] = {
        {"whole blocks", {20, 20, 48, 24}, 12, 1},
        {"a last block one pixel wide", {20, 20, 25, 13}, 12, 1},
        {"one pixel wide", {30, 30, 1, 17}, 12, 1},
        {"one pixel", {30, 30, 1, 1}, 12, 1},
        {"at the image's edge", {150, 90, 30, 30}, 8, 1},
        {"smallest blocks", {10, 10, 31, 31}, 2, 1},
        {"in a thumbnail", {21, 17, 53, 29}, 12, 0.15},
        {"a thin area in a thumbnail", {40, 40, 7, 40}, 12, 0.15},
    };
    const QSize slide(160, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = boardOn(slide, c.area);
        if (c.scale != 1)
            image = image.scaled(slide * c.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        ASSERT_FALSE(leak(image).isEmpty()) << "the fixture shows no board";
        const QImage before = image;
        SlideExtras extras;
        extras.setHiddenAreas({SlideExtras::HiddenArea{c.area, c.block}});
        SlideMarksPainter::paint(image, extras, c.scale, c.scale);
        EXPECT_EQ(leak(image), QString()) << c.name;
        // Two pixels round the scaled area at most may change, where it grows to whole
        // pixels or to two of them.
        const QRect touched =
            SlideMarksPainter::scaled(c.area, c.scale, c.scale).adjusted(-2, -2, 2, 2);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!touched.contains(x, y)) {
                    ASSERT_EQ(image.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                }
    }
}

// A frame is drawn just outside its area, in its colour; dimming darkens the rest of the
// slide and leaves the area as it was.
TEST(SlideMarksPainterTest, AHighlightFramesItsAreaAndDimsTheRest) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Around);
    SlideExtras extras;
    extras.setHighlights({SlideExtras::Highlight{{30, 30, 20, 20}, 0x00FF00, 4, true}});
    SlideMarksPainter::paint(image, extras);
    EXPECT_EQ(image.pixel(40, 40), Around);  // inside: untouched
    EXPECT_EQ(image.pixel(30, 30), Around);
    EXPECT_EQ(image.pixel(28, 40), qRgb(0, 255, 0));  // the frame
    const QColor far = image.pixelColor(5, 5);
    EXPECT_LT(far.lightness(), QColor(Around).lightness());

    QImage plain(100, 80, QImage::Format_RGB32);
    plain.fill(Around);
    extras.setHighlights({SlideExtras::Highlight{{30, 30, 20, 20}, 0x00FF00, 4, false}});
    SlideMarksPainter::paint(plain, extras);
    EXPECT_EQ(plain.pixel(5, 5), Around);
}

}  // namespace
