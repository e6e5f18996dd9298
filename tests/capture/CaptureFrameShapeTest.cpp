#include <gtest/gtest.h>

#include "capture/CaptureFrameShape.h"

namespace {

std::string at(QPoint p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// ---------------------------------------------------------------------------------------
// The window's shape

class FrameRegionTest : public ::testing::TestWithParam<QSize> {};

TEST_P(FrameRegionTest, TheHoleIsExactlyTheAreaAndNoPartOfTheWindow) {
    const QSize area = GetParam();
    const CaptureFrameShape shape(area);
    const QRegion region = shape.region();
    const int w = area.width(), h = area.height();
    EXPECT_EQ(shape.windowSize(), QSize(w + 46, h + 6));
    EXPECT_EQ(shape.hole(), QRect(23, 3, w, h));
    EXPECT_FALSE(region.intersects(shape.hole()));
    EXPECT_TRUE(QRegion(0, 0, w + 46, h + 6).contains(region.boundingRect()));
    // Every pixel next to the hole is frame: nothing of the screen shows around the area.
    EXPECT_EQ(QRegion(shape.hole().adjusted(-1, -1, 1, 1)).subtracted(region),
              QRegion(shape.hole()));
}

TEST_P(FrameRegionTest, RingAndTabsAreThereAndNothingBeyondThem) {
    const QSize area = GetParam();
    const QRegion region = CaptureFrameShape(area).region();
    const int w = area.width(), h = area.height();
    const int midX = 23 + w / 2, lowY = std::max(45, h / 2);
    struct Probe {
        QPoint point;
        bool inside;
        const char* what;
    };
    const Probe probes[] = {
        {{20, lowY}, true, "left ring, outer column"},
        {{19, lowY}, false, "just left of the ring, below the upper tab"},
        {{w + 25, h / 2}, true, "right ring, outer column"},
        {{w + 26, 8}, false, "just right of the ring, above the lower tab"},
        {{midX, 1}, true, "top ring, outer row"},
        {{midX, 0}, false, "just above the ring"},
        {{midX, h + 5}, true, "bottom ring, outer row"},
        {{20, 1}, false, "the ring's rounded top-left corner"},
        {{22, 1}, true, "where the rounding of the top-left corner ends"},
        {{w + 25, h + 5}, false, "the ring's rounded bottom-right corner"},
        {{1, 23}, true, "upper tab, outer column"},
        {{0, 23}, false, "just left of the upper tab"},
        {{10, 3}, true, "upper tab, top row"},
        {{10, 2}, false, "just above the upper tab"},
        {{10, 42}, true, "upper tab, bottom row"},
        {{10, 43}, false, "just below the upper tab"},
        {{w + 45, h - 20}, true, "lower tab, outer column"},
        {{w + 35, h - 40}, true, "lower tab, top row"},
        {{w + 35, h - 41}, false, "just above the lower tab"},
        {{w + 35, h - 1}, true, "lower tab, bottom row"},
        {{w + 35, h}, false, "just below the lower tab"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(region.contains(p.point), p.inside) << p.what << " at " << at(p.point);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameRegionTest,
                         ::testing::Values(QSize(320, 200), QSize(640, 480), QSize(97, 61)));

// ---------------------------------------------------------------------------------------
// Dropping the frame

struct Drop {
    const char* what;
    QSize area;
    QPoint droppedAt;
    QPoint endsAt;
};

class FrameDropTest : public ::testing::TestWithParam<Drop> {};

TEST_P(FrameDropTest, KeepsTheAreaOnTheScreen) {
    const Drop& d = GetParam();
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(CaptureFrameShape(d.area).dropped(d.droppedAt, screen), d.endsAt) << d.what;
}

const QSize Tour{320, 200};
INSTANTIATE_TEST_SUITE_P(
    Rules, FrameDropTest,
    ::testing::Values(
        Drop{"on the screen", Tour, {100, 100}, {100, 100}},
        Drop{"area already at the top-left corner", Tour, {-23, -3}, {-23, -3}},
        Drop{"partly above", Tour, {100, -60}, {100, -3}},
        Drop{"frame above, area on screen", Tour, {100, -1}, {100, -3}},
        Drop{"partly left", Tour, {-80, 100}, {-23, 100}},
        Drop{"partly below", Tour, {100, 700}, {100, 800 - 203}},
        Drop{"area touching the bottom", Tour, {100, 597}, {100, 597}},
        Drop{"partly right", Tour, {1100, 100}, {1280 - 343, 100}},
        Drop{"above and left", Tour, {-300, -300}, {-23, -3}},
        Drop{"below and right", Tour, {5000, 5000}, {937, 597}},
        Drop{"larger than the screen", QSize(1400, 900), {10, 10}, {1280 - 1423, 800 - 903}},
        Drop{"larger than the screen, dropped above",
             QSize(1400, 900),
             {-500, -500},
             {1280 - 1423, 800 - 903}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FrameDropTest, FollowsAScreenThatDoesNotStartAtTheOrigin) {
    const QRect second(1280, 0, 1024, 768);
    const CaptureFrameShape shape(Tour);
    EXPECT_EQ(shape.dropped({1200, 100}, second), QPoint(1280 - 23, 100));
    EXPECT_EQ(shape.dropped({2200, 700}, second), QPoint(1280 + 1024 - 343, 768 - 203));
}

// ---------------------------------------------------------------------------------------
// Inside or outside the area

TEST(FrameAreaTest, BothFarEdgesCountAsInside) {
    const QRect area(100, 50, 320, 200);
    const std::pair<QPoint, bool> points[] = {
        {{100, 50}, true},   {{420, 250}, true},  {{420, 50}, true},   {{100, 250}, true},
        {{260, 150}, true},  {{99, 150}, false},  {{421, 150}, false}, {{260, 49}, false},
        {{260, 251}, false}, {{421, 251}, false},
    };
    for (const auto& [point, inside] : points)
        EXPECT_EQ(CaptureFrameShape::contains(area, point), inside) << at(point);
}

}  // namespace
