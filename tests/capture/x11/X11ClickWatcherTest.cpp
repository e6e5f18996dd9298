#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QtTest/QTest>

#include "X11Client.h"
#include "capture/X11CapturePlatform.h"

namespace {

// Moves the pointer and works its buttons through XTEST, as a person with a mouse would.
void mouse(const QStringList& steps) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

QStringList clickAt(QPoint at, int button) {
    return {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
            QString::number(button)};
}

class X11ClickWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform);
        ASSERT_TRUE(other.connected());
        QObject::connect(&clicks(), &ClickWatcher::pressed,
                         [this](const ClickWatcher::Press& press) { heard.append(press); });
    }
    void TearDown() override { clicks().stop(); }

    ClickWatcher& clicks() { return platform->clicks(); }
    // Waits for `count` presses in all, then lets any extra one arrive.
    bool hears(qsizetype count) {
        const bool arrived = QTest::qWaitFor([&] { return heard.size() >= count; }, 5000);
        QTest::qWait(100);
        return arrived && heard.size() == count;
    }

    std::unique_ptr<CapturePlatform> platform = X11CapturePlatform::create();
    X11Client other{qgetenv("DISPLAY")};
    QList<ClickWatcher::Press> heard;
};

TEST_F(X11ClickWatcherTest, HearsEachLeftPressWhereItIsAndTheWindowUnderItStillGetsIt) {
    ASSERT_TRUE(clicks().canWatch());
    const xcb_window_t window = other.showWindow({200, 150, 300, 200});
    ASSERT_TRUE(clicks().start());
    EXPECT_TRUE(clicks().isWatching());

    mouse(clickAt({250, 180}, 1));
    ASSERT_TRUE(hears(1));
    EXPECT_EQ(heard[0].position, QPoint(250, 180));
    // Both times on the monotonic clock: the press came first, a moment before.
    EXPECT_GT(heard[0].pressedAtNs, 0);
    EXPECT_LE(heard[0].pressedAtNs, heard[0].heardAtNs);
    EXPECT_LT(heard[0].heardAtNs - heard[0].pressedAtNs, 5'000'000'000);
    EXPECT_LE(heard[0].heardAtNs, ClickWatcher::monotonicNs());

    // The right and middle buttons and the wheel are not clicks to capture.
    for (int button : {3, 2, 4, 5}) mouse(clickAt({260, 190}, button));
    mouse(clickAt({700, 500}, 1));  // outside the other program's window
    ASSERT_TRUE(hears(2));
    EXPECT_EQ(heard[1].position, QPoint(700, 500));
    // The window clicked got its presses as if nobody listened.
    EXPECT_EQ(other.takeButtonPresses(), (QList<int>{1, 3, 2, 4, 5}));
    other.destroyWindow(window);
}

// A program with an open menu holds the pointer: clicks into it are still heard.
TEST_F(X11ClickWatcherTest, StillHearsWhileAnotherProgramHoldsThePointer) {
    ASSERT_TRUE(clicks().start());
    ASSERT_TRUE(other.grabPointer());
    mouse(clickAt({400, 300}, 1));
    const bool heardIt = hears(1);
    EXPECT_EQ(other.takeButtonPresses(), QList<int>{1});
    other.ungrabPointer();
    ASSERT_TRUE(heardIt);
    EXPECT_EQ(heard[0].position, QPoint(400, 300));
}

TEST_F(X11ClickWatcherTest, HearsNothingOnceStoppedAndAgainOnceStarted) {
    ASSERT_TRUE(clicks().start());
    clicks().stop();
    EXPECT_FALSE(clicks().isWatching());
    mouse(clickAt({100, 100}, 1));
    EXPECT_TRUE(hears(0));
    ASSERT_TRUE(clicks().start());
    ASSERT_TRUE(clicks().start());  // a second start changes nothing
    mouse(clickAt({120, 110}, 1));
    EXPECT_TRUE(hears(1));
}

}  // namespace
