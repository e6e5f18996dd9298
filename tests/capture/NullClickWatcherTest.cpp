#include <gtest/gtest.h>

#include <QSignalSpy>

#include "capture/NullCapturePlatform.h"
#include "capture/NullClickWatcher.h"

namespace {

// Without a desktop there are no clicks: nothing can be started, nothing arrives.
TEST(NullClickWatcherTest, TheNullDesktopOffersNoClicks) {
    const std::unique_ptr<CapturePlatform> platform = NullCapturePlatform::create();
    auto& clicks = static_cast<NullClickWatcher&>(platform->clicks());
    QSignalSpy presses(&clicks, &ClickWatcher::pressed);
    EXPECT_FALSE(clicks.canWatch());
    EXPECT_FALSE(clicks.start());
    EXPECT_FALSE(clicks.isWatching());
    clicks.press({10, 10});
    EXPECT_EQ(presses.count(), 0);
}

TEST(NullClickWatcherTest, PressesArriveOnlyBetweenStartAndStop) {
    NullClickWatcher clicks;
    clicks.setCanWatch(true);
    QList<QPoint> heard;
    QObject::connect(&clicks, &ClickWatcher::pressed,
                     [&](const ClickWatcher::Press& p) { heard.append(p.position); });
    clicks.press({1, 1});
    ASSERT_TRUE(clicks.start());
    clicks.press({2, 2});
    clicks.stop();
    clicks.press({3, 3});
    EXPECT_EQ(heard, QList<QPoint>{QPoint(2, 2)});
}

}  // namespace
