// A balloon as a hostile file may describe it (an arrow of 32767 pixels, a side of
// 16384) opens as fast as any other: the arrow is drawn at the largest size offered, and
// the balloon's window region is made from a fixed handful of rectangles however large
// the balloon, yet covers exactly the pixels of its outline.

#include <gtest/gtest.h>

#include <QPolygon>

#include "editor/BalloonCtrl.h"
#include "editor/BalloonShape.h"

namespace {

// The outline filled row by row, the plain way, as reference.
QRegion filledOutline(const BalloonShape& shape) {
    const auto points = shape.outline();
    return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

TEST(HostileBalloonTest, TheRegionCoversExactlyTheOutlineAtEverySize) {
    for (const int g : {0, 6, 13})
        for (const int a : {0, 9, 18, 36})
            for (const int position : {0, 1, 2, 3})
                for (const QSize size : {QSize(0, 0), QSize(40, 40), QSize(61, 300), QSize(97, 98),
                                         QSize(400, 77), QSize(1000, 999)}) {
                    const BalloonShape shape(size.width(), size.height(), position, a, g);
                    ASSERT_EQ(shape.region(false), filledOutline(shape))
                        << "g " << g << ", arrow " << a << ", position " << position << ", "
                        << size.width() << " x " << size.height();
                }
}

TEST(HostileBalloonTest, AnAbsurdArrowDrawsAsTheLargestOffered) {
    const int largest = BalloonCtrl::ArrowSizes.back();
    for (const int arrow : {32767, -32768, 100}) {
        SCOPED_TRACE(arrow);
        const int expected = arrow < 0 ? 0 : largest;
        const BalloonShape absurd(200, 100, 2, arrow, 6);
        EXPECT_EQ(absurd.outline(), BalloonShape(200, 100, 2, expected, 6).outline());
        EXPECT_EQ(absurd.region(true), BalloonShape(200, 100, 2, expected, 6).region(true));

        BalloonCtrl balloon;
        balloon.setGeometry(0, 0, 200, 100);
        balloon.setArrowSize(arrow);
        EXPECT_EQ(balloon.ArrowSize(), expected);
        EXPECT_TRUE(balloon.mask().contains(QPoint(100, 50)));
    }
}

// However large the balloon, its region holds as many rectangles as a small one: what it
// costs to make and to clip by does not grow with its size.
TEST(HostileBalloonTest, AHugeBalloonsRegionIsAsSimpleAsASmallOnes) {
    for (const int position : {0, 1, 2, 3}) {
        SCOPED_TRACE(position);
        const BalloonShape small(300, 200, position, 36, 6);
        const BalloonShape huge(16384, 16384, position, 32767, 6);
        const QRegion region = huge.region(true);
        EXPECT_EQ(region.rectCount(), filledOutline(small).united(small.gripSquare()).rectCount());
        EXPECT_EQ(region.boundingRect(),
                  small.region(true).boundingRect().adjusted(0, 0, 16384 - 300, 16384 - 200));
        EXPECT_TRUE(region.contains(QPoint(8000, 8000)));
        EXPECT_TRUE(region.contains(huge.gripSquare()));
    }
}

}  // namespace
