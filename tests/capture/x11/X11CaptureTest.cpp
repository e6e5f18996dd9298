#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include "X11Client.h"
#include "capture/CapturePlatformFactory.h"
#include "capture/NullCaptureKey.h"
#include "capture/X11CapturePlatform.h"

namespace {

constexpr xcb_keysym_t PrintKeysym = 0xff61;

// Every pixel differs from its neighbours, so that an area off by one shows.
QImage pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 5) & 255, (y * 3) & 255, (x + y) & 255));
    return image;
}

// A window of ours that shows a picture, with an optional hole in it.
class PictureWindow : public QWidget {
  public:
    PictureWindow(const QImage& picture, QPoint at, const QRect& hole = {}) : m_picture(picture) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setGeometry(QRect(at, picture.size()));
        if (!hole.isNull()) setMask(QRegion(rect()).subtracted(hole));
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }

  private:
    QImage m_picture;
};

// Presses keys through XTEST, as a person at the keyboard would.
void typeKeys(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

class X11CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform);
        ASSERT_TRUE(other.connected());
        print = other.keycodeOf(PrintKeysym);
        ASSERT_NE(print, 0);
    }

    std::unique_ptr<CapturePlatform> platform = X11CapturePlatform::create();
    X11Client other{qgetenv("DISPLAY")};
    xcb_keycode_t print = 0;
};

TEST_F(X11CaptureTest, AnX11SessionGetsTheX11Backend) {
    const std::unique_ptr<CapturePlatform> chosen = CapturePlatformFactory::create();
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(dynamic_cast<NullCaptureKey*>(&chosen->key()));
}

// ---------------------------------------------------------------------------------------
// The screen

TEST_F(X11CaptureTest, GrabsExactlyThePixelsAWindowShows) {
    const QImage picture = pattern({160, 120});
    PictureWindow window(picture, {200, 150});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area(210, 160, 100, 70);
    QImage grabbed;
    // The window is on screen once the server has drawn it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (grabbed = platform->screen().grab(area)) == picture.copy(10, 10, 100, 70); },
        5000));
    EXPECT_EQ(grabbed.format(), QImage::Format_RGB32);
}

TEST_F(X11CaptureTest, ThePartOfAnAreaOffTheScreenIsBlack) {
    const QImage picture = pattern({100, 100});
    PictureWindow window(picture, {1280 - 100, 800 - 100});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area(1280 - 30, 800 - 20, 60, 40);
    QImage grabbed;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return (grabbed = platform->screen().grab(area)).copy(0, 0, 30, 20) ==
                   picture.copy(70, 80, 30, 20);
        },
        5000));
    ASSERT_EQ(grabbed.size(), area.size());
    EXPECT_EQ(grabbed.pixel(30, 0), qRgb(0, 0, 0));
    EXPECT_EQ(grabbed.pixel(0, 20), qRgb(0, 0, 0));
    EXPECT_EQ(grabbed.pixel(59, 39), qRgb(0, 0, 0));
}

TEST_F(X11CaptureTest, AnAreaWhollyOffTheScreenIsBlack) {
    for (const QRect& area : {QRect(1280, 0, 30, 20), QRect(-40, 900, 40, 30)}) {
        const QImage grabbed = platform->screen().grab(area);
        ASSERT_EQ(grabbed.size(), area.size());
        EXPECT_EQ(grabbed.format(), QImage::Format_RGB32);
        QImage black(area.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_EQ(grabbed, black);
    }
}

// ---------------------------------------------------------------------------------------
// The pointer

TEST_F(X11CaptureTest, ReadsWhereThePointerIsWithItsImage) {
    other.warpPointer({321, 234});
    const PointerState state = platform->pointer().read();
    EXPECT_EQ(state.position, QPoint(321, 234));
    ASSERT_FALSE(state.image.isNull());
    EXPECT_EQ(state.image.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(QRect(QPoint(0, 0), state.image.size()).contains(state.hotSpot));
    EXPECT_FALSE(state.overOwnWindow);
}

TEST_F(X11CaptureTest, TellsOurWindowsFromTheHolesInThem) {
    PictureWindow window(pattern({200, 200}), {400, 300}, QRect(50, 50, 100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    other.warpPointer({410, 310});
    EXPECT_TRUE(platform->pointer().read().overOwnWindow);
    other.warpPointer({500, 400});  // in the hole: the desktop underneath
    EXPECT_FALSE(platform->pointer().read().overOwnWindow);
    other.warpPointer({700, 600});
    EXPECT_FALSE(platform->pointer().read().overOwnWindow);
}

// ---------------------------------------------------------------------------------------
// The capture key

TEST_F(X11CaptureTest, HoldsTheKeyUntilItLetsItGo) {
    CaptureKey& key = platform->key();
    ASSERT_EQ(key.registerKey(QStringLiteral("Print")), CaptureKey::Registration::Held);
    EXPECT_TRUE(key.isHeld());
    EXPECT_FALSE(other.grabKey(print));
    key.unregisterKey();
    EXPECT_FALSE(key.isHeld());
    EXPECT_TRUE(other.grabKey(print));
    other.ungrabKey(print);
}

TEST_F(X11CaptureTest, AKeyAnotherProgramHoldsIsTakenAndAnUnknownNameIsUnknown) {
    ASSERT_TRUE(other.grabKey(print));
    CaptureKey& key = platform->key();
    EXPECT_EQ(key.registerKey(QStringLiteral("Print")), CaptureKey::Registration::Taken);
    EXPECT_FALSE(key.isHeld());
    other.ungrabKey(print);
    // The refused registration left no grab of its own behind.
    EXPECT_TRUE(other.grabKey(print));
    other.ungrabKey(print);

    EXPECT_EQ(key.registerKey(QStringLiteral("NoSuchKey")), CaptureKey::Registration::Unknown);
    EXPECT_FALSE(key.isHeld());
}

TEST_F(X11CaptureTest, EachPressArrivesWhateverTheLockKeys) {
    CaptureKey& key = platform->key();
    ASSERT_EQ(key.registerKey(QStringLiteral("Print")), CaptureKey::Registration::Held);
    QSignalSpy pressed(&key, &CaptureKey::pressed);
    const QStringList steps[] = {
        {"Print"},
        {"Caps_Lock", "Print", "Caps_Lock"},
        {"Num_Lock", "Print", "Num_Lock"},
        {"Num_Lock", "Caps_Lock", "Print", "Caps_Lock", "Num_Lock"},
    };
    int expected = 0;
    const auto arrives = [&] {
        ++expected;
        const bool arrived = QTest::qWaitFor([&] { return pressed.count() >= expected; }, 5000);
        QCoreApplication::processEvents();
        return arrived && pressed.count() == expected;
    };
    for (const QStringList& keys : steps) {
        typeKeys(keys);
        EXPECT_TRUE(arrives()) << keys.join(' ').toStdString();
    }
    // With a modifier the key stays the author's to use elsewhere; the plain press after
    // it is the only one to arrive.
    typeKeys({"ctrl+Print", "Print"});
    EXPECT_TRUE(arrives());
    // Let go, the key reaches us no more.
    key.unregisterKey();
    typeKeys({"Print"});
    ASSERT_EQ(key.registerKey(QStringLiteral("Print")), CaptureKey::Registration::Held);
    typeKeys({"Print"});
    EXPECT_TRUE(arrives());
    key.unregisterKey();
}

}  // namespace
