#include <gtest/gtest.h>

#include <QRect>
#include <array>

#include "capture/BalloonPlacement.h"

namespace {

using BalloonPlacement::Gap;
using BalloonPlacement::place;

const QSize Slide(800, 600);
const QSize Size(200, 100);

QPoint cornerOf(const QRect& r, qint32 arrow) {
    switch (arrow) {
        case Balloon::NorthWest:
            return r.topLeft();
        case Balloon::NorthEast:
            return {r.x() + r.width(), r.y()};
        case Balloon::SouthEast:
            return {r.x() + r.width(), r.y() + r.height()};
        default:
            return {r.x(), r.y() + r.height()};
    }
}

// Whether any box of this size inside the slide leaves the click uncovered.
bool roomExists(QSize slide, QPoint c, QSize box) {
    const int w = std::min(box.width(), slide.width());
    const int h = std::min(box.height(), slide.height());
    return c.x() + 1 + w <= slide.width() || c.x() >= w || c.y() + 1 + h <= slide.height() ||
           c.y() >= h;
}

// What every placement must hold, wherever the click is: inside the slide, off the click
// when it can be, the arrow at the corner nearest the click with its tip there.
void expectSound(QSize slide, QPoint click, QSize box) {
    SCOPED_TRACE(testing::Message() << "slide " << slide.width() << "x" << slide.height()
                                    << ", click " << click.x() << "," << click.y());
    const BalloonSpot spot = place(slide, click, box);
    EXPECT_TRUE(QRect(QPoint(0, 0), slide).contains(spot.rect));
    EXPECT_EQ(spot.rect.size(), box.boundedTo(slide));
    if (roomExists(slide, click, box)) {
        EXPECT_FALSE(spot.rect.contains(click));
    }
    EXPECT_EQ(spot.arrowTip, cornerOf(spot.rect, spot.arrowPos));
    const QPoint tip = spot.arrowTip;
    for (qint32 other :
         {Balloon::NorthWest, Balloon::NorthEast, Balloon::SouthEast, Balloon::SouthWest}) {
        const QPoint corner = cornerOf(spot.rect, other);
        EXPECT_LE((tip - click).manhattanLength(), (corner - click).manhattanLength());
    }
}

TEST(BalloonPlacement, PrefersBelowRightAndPointsAtTheClick) {
    const BalloonSpot spot = place(Slide, {300, 200}, Size);
    EXPECT_EQ(spot.rect, QRect(300 + Gap, 200 + Gap, 200, 100));
    EXPECT_EQ(spot.arrowPos, Balloon::NorthWest);
    EXPECT_EQ(spot.arrowTip, QPoint(300 + Gap, 200 + Gap));
}

// Near an edge or a corner the balloon turns to the side with room, the arrow with it.
TEST(BalloonPlacement, TurnsAwayFromTheEdges) {
    struct Case {
        QPoint click;
        qint32 arrow;
    };
    const std::array cases{
        Case{{790, 200}, Balloon::NorthEast},  // right edge: below-left
        Case{{300, 590}, Balloon::SouthWest},  // bottom edge: above-right
        Case{{799, 599}, Balloon::SouthEast},  // bottom-right corner: above-left
        Case{{0, 0}, Balloon::NorthWest},      // top-left corner: below-right
        Case{{799, 0}, Balloon::NorthEast},    // top-right corner
        Case{{0, 599}, Balloon::SouthWest},    // bottom-left corner
        Case{{0, 300}, Balloon::NorthWest},    // left edge
        Case{{400, 0}, Balloon::NorthWest},    // top edge
    };
    for (const Case& c : cases) {
        const BalloonSpot spot = place(Slide, c.click, Size);
        EXPECT_EQ(spot.arrowPos, c.arrow) << c.click.x() << "," << c.click.y();
        expectSound(Slide, c.click, Size);
    }
}

// The exact limits: a side is used while the balloon fits there, the gap narrowing to one
// pixel at its last place.
TEST(BalloonPlacement, UsesASideUpToItsLastPixel) {
    const int fullGap = Slide.width() - Size.width() - Gap;
    EXPECT_EQ(place(Slide, {fullGap, 100}, Size).rect.left(), fullGap + Gap);
    const int last = Slide.width() - Size.width() - 1;
    const BalloonSpot tight = place(Slide, {last, 100}, Size);
    EXPECT_EQ(tight.arrowPos, Balloon::NorthWest);
    EXPECT_EQ(tight.rect.left(), last + 1);
    EXPECT_EQ(place(Slide, {last + 1, 100}, Size).arrowPos, Balloon::NorthEast);
    const int lastBelow = Slide.height() - Size.height() - 1;
    EXPECT_EQ(place(Slide, {100, lastBelow}, Size).arrowPos, Balloon::NorthWest);
    EXPECT_EQ(place(Slide, {100, lastBelow + 1}, Size).arrowPos, Balloon::SouthWest);
}

// A slide too narrow for the balloon on either side of the click: below it, slid into the
// slide; too low as well: beside it.
TEST(BalloonPlacement, SlidesAlongWhenNoCornerHasRoom) {
    const QSize narrow(300, 600);
    const BalloonSpot below = place(narrow, {150, 100}, Size);
    EXPECT_EQ(below.rect, QRect(100, 100 + Gap, 200, 100));
    EXPECT_EQ(below.arrowPos, Balloon::NorthWest);

    const QSize flat(800, 150);
    const BalloonSpot beside = place(flat, {100, 75}, Size);
    EXPECT_EQ(beside.rect.left(), 100 + Gap);
    EXPECT_FALSE(beside.rect.contains(QPoint(100, 75)));
}

TEST(BalloonPlacement, HoldsEverywhereOnSlidesOfEveryShape) {
    const std::array slides{QSize(800, 600), QSize(300, 600), QSize(800, 150), QSize(250, 140),
                            QSize(210, 105)};
    for (const QSize slide : slides)
        for (int x = 0; x < slide.width(); x += 23)
            for (int y = 0; y < slide.height(); y += 17) expectSound(slide, {x, y}, Size);
}

TEST(BalloonPlacement, IsCutToASlideSmallerThanIt) {
    for (const QSize slide : {QSize(120, 60), QSize(120, 300), QSize(500, 60), QSize(1, 1)}) {
        for (const QPoint click : {QPoint(0, 0), QPoint(slide.width() - 1, slide.height() - 1),
                                   QPoint(slide.width() / 2, slide.height() / 2)})
            expectSound(slide, click, Size);
    }
    EXPECT_EQ(place({120, 60}, {10, 10}, Size).rect, QRect(0, 0, 120, 60));
}

TEST(BalloonPlacement, TakesAClickOutsideTheSlideAsTheNearestPixel) {
    EXPECT_EQ(place(Slide, {-50, 2000}, Size), place(Slide, {0, 599}, Size));
    EXPECT_EQ(place(Slide, {5000, -3}, Size), place(Slide, {799, 0}, Size));
}

}  // namespace
