#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "app/frmCapture.h"
#include "app/frmSysTray.h"
#include "capture/CaptureKeySetting.h"
#include "capture/CaptureModeSettings.h"
#include "capture/NullCaptureKey.h"
#include "capture/NullCapturePlatform.h"
#include "capture/NullClickWatcher.h"
#include "capture/NullPointerReader.h"
#include "capture/NullScreenGrabber.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "common/WidgetInput.h"
#include "frame/PeloramaError.h"
#include "frame/ProgramSettings.h"

namespace {

using Answer = MessageBoxes::Answer;
constexpr QSize Area(320, 200);

QImage desktop(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x / 256 + y / 256 * 8) * 16));
    return image;
}

QImage arrow() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 0; i < 16; ++i) image.setPixel(i / 2, i, qRgba(0, 0, 0, 255));
    return image;
}

struct Recorded {
    QImage pixels;
    std::optional<CapturedCursor> cursor;
    std::optional<QPoint> click;
};

class frmCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override { screen().setDesktop(desktopImage); }
    void TearDown() override {
        overlay.reset();
        ProgramSettings::open().clear();
    }

    // The overlay, shown, its frame's top-left corner at `at`.
    void open(QPoint at = {100, 80}) {
        overlay = std::make_unique<frmCapture>(
            *platform, Area, [this](const Picture& p, const auto& c, const auto& click) {
                recorded.push_back({p.image().convertToFormat(QImage::Format_RGB32), c, click});
            });
        overlay->move(at);
        overlay->show();
        QApplication::processEvents();
    }

    NullScreenGrabber& screen() { return static_cast<NullScreenGrabber&>(platform->screen()); }
    NullPointerReader& pointer() { return static_cast<NullPointerReader&>(platform->pointer()); }
    NullCaptureKey& key() { return static_cast<NullCaptureKey&>(platform->key()); }
    NullClickWatcher& clicks() { return static_cast<NullClickWatcher&>(platform->clicks()); }
    void pointerAt(QPoint p, bool overOwnWindow = false) {
        pointer().setState({p, arrow(), QPoint(0, 0), overOwnWindow});
    }

    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, QPointF(at), QPointF(overlay->mapToGlobal(at)), button, held,
                          modifiers);
        QApplication::sendEvent(overlay.get(), &event);
    }
    // A left drag on the upper tab by `by`, with the given modifiers held throughout.
    void dragTab(QPoint by, Qt::KeyboardModifiers modifiers) {
        const QPoint tab(10, 20);
        sendMouse(QEvent::MouseButtonPress, tab, Qt::LeftButton, Qt::LeftButton, modifiers);
        sendMouse(QEvent::MouseMove, tab + by, Qt::NoButton, Qt::LeftButton, modifiers);
        sendMouse(QEvent::MouseButtonRelease, tab + by, Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::processEvents();
    }

    const QImage desktopImage = desktop(QGuiApplication::primaryScreen()->geometry().size());
    std::unique_ptr<CapturePlatform> platform = NullCapturePlatform::create();
    std::unique_ptr<frmCapture> overlay;
    std::vector<Recorded> recorded;
};

// ---------------------------------------------------------------------------------------
// The window

TEST_F(frmCaptureTest, IsAFramelessTopmostToolWindowShapedAroundTheArea) {
    overlay = std::make_unique<frmCapture>(*platform, Area,
                                           [](const Picture&, const auto&, const auto&) {});
    overlay->show();
    QApplication::processEvents();
    const Qt::WindowFlags flags = overlay->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);  // kept out of the task bar
    EXPECT_EQ(overlay->size(), QSize(366, 206));
    EXPECT_EQ(overlay->mask(), CaptureFrameShape(Area).region());
    EXPECT_EQ(overlay->frameColor(), 0x000000C0);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((overlay->geometry().center() - centre).manhattanLength(), 2);
    EXPECT_EQ(overlay->capturedArea(), QRect(overlay->pos() + QPoint(23, 3), Area));
}

// ---------------------------------------------------------------------------------------
// Grabbing

TEST_F(frmCaptureTest, EachKeyPressRecordsThePixelsUnderTheHoleWithThePointerInside) {
    open({100, 80});
    const QRect hole(123, 83, 320, 200);
    ASSERT_EQ(overlay->capturedArea(), hole);
    pointerAt({200, 100});
    key().press();
    key().press();
    pointerAt(hole.bottomRight() + QPoint(1, 1));  // the far edges still count
    key().press();
    pointerAt({50, 50});
    key().press();

    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(screen().grabs(), QList<QRect>(4, hole));
    for (const Recorded& r : recorded) {
        EXPECT_EQ(r.pixels, desktopImage.copy(hole));
        EXPECT_FALSE(r.click);
    }
    ASSERT_TRUE(recorded[0].cursor && recorded[1].cursor && recorded[2].cursor);
    EXPECT_EQ(recorded[0].cursor->position, QPoint(77, 17));
    EXPECT_EQ(recorded[0].cursor->key, recorded[1].cursor->key);
    EXPECT_EQ(recorded[2].cursor->position, QPoint(320, 200));
    EXPECT_FALSE(recorded[3].cursor);
}

TEST_F(frmCaptureTest, APointerOverOurOwnWindowsIsLeftOut) {
    open();
    pointerAt(overlay->capturedArea().center(), true);
    key().press();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_FALSE(recorded[0].cursor);
}

TEST_F(frmCaptureTest, TheFrameShowsItsComplementDuringTheGrabOnly) {
    TestDialogs dialogs;
    dialogs.chooseColor(0x0000FF00);
    open();
    std::vector<qint32> seen;
    screen().setOnGrab([&](const QRect&) { seen.push_back(overlay->frameColor()); });
    key().press();
    EXPECT_EQ(overlay->frameColor(), 0x000000C0);
    overlay->mnu_popup(0)->trigger();
    key().press();
    EXPECT_EQ(overlay->frameColor(), 0x0000FF00);
    EXPECT_EQ(seen, (std::vector<qint32>{0x00FFFF3F, 0x00FF00FF}));
}

TEST_F(frmCaptureTest, AFailedGrabIsReportedAndLeavesTheColourAsItWas) {
    open();
    ScriptedMessageBoxes boxes{Answer::Ignore};
    screen().setOnGrab([](const QRect&) {
        throw PeloramaError(ErrNo::Internal, QStringLiteral("test"), QStringLiteral("écran"));
    });
    key().press();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(overlay->frameColor(), 0x000000C0);
}

TEST_F(frmCaptureTest, ACancelledColourChoiceChangesNothing) {
    TestDialogs dialogs;
    dialogs.cancel();
    open();
    overlay->mnu_popup(0)->trigger();
    EXPECT_EQ(overlay->frameColor(), 0x000000C0);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].color, 0x000000C0);
}

// ---------------------------------------------------------------------------------------
// The capture key

TEST_F(frmCaptureTest, TakesTheKeyOfTheSettingsPrintScreenByDefault) {
    open();
    EXPECT_EQ(key().keyName(), "Print");
    EXPECT_TRUE(key().isHeld());
    overlay.reset();
    CaptureKeySetting::setKeyName(QStringLiteral("F12"));
    open();
    EXPECT_EQ(key().keyName(), "F12");
}

TEST_F(frmCaptureTest, AKeyHeldByAnotherProgramIsToldAtOnceAndLaterPressesSayCaptureIsOff) {
    CaptureKeySetting::setKeyName(QStringLiteral("Pause"));
    key().setTaken(true);
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
    open();
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() == 1; }, 5000));
    const ShownMessage& told = boxes.shown()[0];
    EXPECT_TRUE(told.text.startsWith(
        "La touche de capture « Pause » est déjà prise par un autre programme"))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains("Touche=")) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(CaptureKeySetting::fileName())) << told.text.toStdString();
    EXPECT_EQ(told.icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(told.title, "Pelorama");

    key().press();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text, "Capture inactive !");
    EXPECT_EQ(boxes.shown()[1].icon, MessageBoxes::Icon::Critical);
    EXPECT_EQ(boxes.shown()[1].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(screen().grabs().isEmpty());
}

// A key name damaged by hand (or by a program) is quoted on one short line, so that the
// message box stays on the screen.
TEST_F(frmCaptureTest, ABadKeyNameIsQuotedInAtMostFortyCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* what;
        QString stored;
        QString quoted;
    } cases[] = {
        {"200,000 characters", QString(200000, u'A'), QString(39, u'A') + QChar(0x2026)},
        {"line breaks", QStringLiteral("Pau\n\nse\r\n"), QStringLiteral("Pau se")},
        {"just 40", QString(40, u'B'), QString(40, u'B')},
        {"a character of two halves at the cut", QString(38, u'C') + emoji + QString(10, u'D'),
         QString(38, u'C') + QChar(0x2026)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureKeySetting::setKeyName(c.stored);
        key().setTaken(true);
        ScriptedMessageBoxes boxes{Answer::Ok};
        open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() == 1; }, 5000));
        const QString text = boxes.shown()[0].text;
        const qsizetype open = text.indexOf(u'«') + 2;
        const qsizetype close = text.indexOf(u'»', open) - 1;
        ASSERT_GT(close, open) << text.toStdString();
        const QString quoted = text.mid(open, close - open);
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_LE(quoted.size(), 40);
        EXPECT_LT(text.size(), 600);
        overlay.reset();
    }
}

// ---------------------------------------------------------------------------------------
// Capture on each click

TEST_F(frmCaptureTest, TheClickItemIsOffByDefaultRememberedAndOnlyOfferedWhereClicksAreHeard) {
    open();
    QAction* item = overlay->mnu_popup(1);
    EXPECT_EQ(item->text(), "Capturer à chaque clic");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isEnabled());  // the null desktop reports no clicks
    EXPECT_FALSE(item->isChecked());
    // Turned on by hand in the settings, it still cannot be on there.
    overlay.reset();
    CaptureModeSettings::setOnEachClick(true);
    open();
    EXPECT_FALSE(overlay->mnu_popup(1)->isChecked());
    EXPECT_FALSE(clicks().isWatching());
    overlay.reset();
    ProgramSettings::open().remove("Capture/AChaqueClic");

    clicks().setCanWatch(true);
    open();
    item = overlay->mnu_popup(1);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(clicks().isWatching());
    EXPECT_FALSE(ProgramSettings::open().contains("Capture/AChaqueClic"));
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(clicks().isWatching());
    EXPECT_EQ(ProgramSettings::open().value("Capture/AChaqueClic").toString(), "true");

    // The next capture mode starts with it on, and ends it.
    overlay.reset();
    EXPECT_FALSE(clicks().isWatching());
    open();
    EXPECT_TRUE(overlay->mnu_popup(1)->isChecked());
    EXPECT_TRUE(clicks().isWatching());
    overlay->mnu_popup(1)->trigger();
    EXPECT_FALSE(clicks().isWatching());
    EXPECT_EQ(ProgramSettings::open().value("Capture/AChaqueClic").toString(), "false");
}

TEST_F(frmCaptureTest, TheNotificationIconOpensTheSameMenu) {
    open();
    EXPECT_EQ(overlay->trayWindow()->trayIcon()->contextMenu(), overlay->popupMenu());
}

// Each case: a press of the left button somewhere, and whether it makes a slide.
TEST_F(frmCaptureTest, OnlyPressesInTheHoleMakeSlides) {
    clicks().setCanWatch(true);
    CaptureModeSettings::setOnEachClick(true);
    open({100, 80});
    const QRect hole(123, 83, 320, 200);
    ASSERT_EQ(overlay->capturedArea(), hole);
    // One of our windows over part of the hole, as a menu or a message would be.
    QWidget ours;
    ours.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ours.setGeometry(300, 200, 60, 40);
    ours.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours));

    const struct {
        const char* what;
        QPoint at;
        bool makesSlide;
    } cases[] = {
        {"the middle of the hole", {283, 183}, true},
        {"its top-left pixel", hole.topLeft(), true},
        {"its bottom-right pixel", hole.bottomRight(), true},
        {"just past its right edge, on the frame", hole.topRight() + QPoint(1, 0), false},
        {"just below it, on the frame", hole.bottomLeft() + QPoint(0, 1), false},
        {"the frame's tab", {110, 100}, false},
        {"elsewhere on the screen", {20, 20}, false},
        {"our own window over the hole", {320, 210}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.clear();
        screen().setOnGrab({});
        const qsizetype grabsBefore = screen().grabs().size();
        // Meanwhile the pointer has moved on: the slide's pointer is where it pressed.
        pointerAt(hole.center() + QPoint(30, 30));
        clicks().press(c.at);
        // The screen is read in the press itself, the slide made afterwards.
        EXPECT_EQ(screen().grabs().size() - grabsBefore, c.makesSlide ? 1 : 0);
        EXPECT_TRUE(recorded.empty());
        QCoreApplication::processEvents();
        ASSERT_EQ(recorded.size(), c.makesSlide ? 1u : 0u);
        if (!c.makesSlide) continue;
        EXPECT_EQ(screen().grabs().last(), hole);
        EXPECT_EQ(recorded[0].pixels, desktopImage.copy(hole));
        EXPECT_EQ(recorded[0].click, c.at - hole.topLeft());
        ASSERT_TRUE(recorded[0].cursor);
        EXPECT_EQ(recorded[0].cursor->position, c.at - hole.topLeft());
    }
}

TEST_F(frmCaptureTest, TheKeyStillCapturesWithClicksOnAndClicksStopWithTheMenuOrTheEnd) {
    clicks().setCanWatch(true);
    CaptureModeSettings::setOnEachClick(true);
    open();
    const QPoint inHole = overlay->capturedArea().center();
    pointerAt(inHole);
    key().press();
    clicks().press(inHole);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_FALSE(recorded[0].click);
    EXPECT_TRUE(recorded[1].click);

    overlay->mnu_popup(1)->trigger();
    clicks().press(inHole);
    key().press();
    QCoreApplication::processEvents();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_FALSE(recorded[2].click);

    overlay->mnu_popup(1)->trigger();
    overlay->reject();
    clicks().press(inHole);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded.size(), 3u);
    EXPECT_FALSE(clicks().isWatching());
}

TEST_F(frmCaptureTest, AClickWhileOneOfOurBoxesWaitsMakesNoSlide) {
    clicks().setCanWatch(true);
    CaptureModeSettings::setOnEachClick(true);
    open();
    QDialog box;
    box.setGeometry(0, 0, 50, 50);  // away from the hole
    box.setModal(true);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    clicks().press(overlay->capturedArea().center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(screen().grabs().isEmpty());
}

// The press comes from inside the event dispatch: a failed grab is told from the event
// loop afterwards, and Retry reads the screen again.
TEST_F(frmCaptureTest, AFailedClickGrabIsToldAfterThePressAndRetryReadsTheScreenAgain) {
    clicks().setCanWatch(true);
    CaptureModeSettings::setOnEachClick(true);
    open();
    ScriptedMessageBoxes boxes{Answer::Retry};
    bool fail = true;
    screen().setOnGrab([&](const QRect&) {
        if (std::exchange(fail, false))
            throw PeloramaError(ErrNo::Internal, QStringLiteral("test"), QStringLiteral("écran"));
    });
    const QRect hole = overlay->capturedArea();
    pointerAt(hole.center());
    clicks().press(hole.topLeft() + QPoint(5, 6));
    EXPECT_TRUE(boxes.shown().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(screen().grabs().size(), 2);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].click, QPoint(5, 6));
    ASSERT_TRUE(recorded[0].cursor);
    EXPECT_EQ(recorded[0].cursor->position, QPoint(5, 6));
    EXPECT_EQ(overlay->frameColor(), 0x000000C0);
}

// ---------------------------------------------------------------------------------------
// Ending capture mode

class frmCaptureEndTest : public frmCaptureTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(frmCaptureEndTest, ClosesTheOverlayAndLetsTheKeyAndTheIconGo) {
    const std::string way = GetParam();
    open();
    ASSERT_TRUE(overlay->trayWindow());
    const QPointer<QSystemTrayIcon> icon = overlay->trayWindow()->trayIcon();
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), "Pelorama");
    EXPECT_FALSE(icon->icon().isNull());

    std::optional<ScriptedMessageBoxes> boxes;
    if (way == "Escape") {
        QTest::keyClick(overlay.get(), Qt::Key_Escape);
    } else if (way == "Fin de capture") {
        ASSERT_EQ(overlay->mnu_popup(11)->text(), "Fin de capture");
        overlay->mnu_popup(11)->trigger();
    } else {
        boxes.emplace(std::initializer_list<Answer>{Answer::Yes});
        emit icon->activated(QSystemTrayIcon::Trigger);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes->shown().isEmpty(); }, 5000));
        ASSERT_EQ(boxes->shown().size(), 1);
        EXPECT_EQ(boxes->shown()[0].text, "Fin des captures ?");
        EXPECT_EQ(boxes->shown()[0].buttons, MessageBoxes::Buttons::YesNo);
        EXPECT_EQ(boxes->shown()[0].icon, MessageBoxes::Icon::Exclamation);
        EXPECT_EQ(boxes->shown()[0].title, "Pelorama");
    }
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(key().isHeld());
    EXPECT_FALSE(overlay->trayWindow());
    EXPECT_TRUE(!icon || !icon->isVisible());
    key().press();
    EXPECT_TRUE(recorded.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, frmCaptureEndTest,
                         ::testing::Values("Escape", "Fin de capture", "tray icon"),
                         [](const auto& info) { return "way" + std::to_string(info.index); });

TEST_F(frmCaptureTest, ADeclinedTrayQuestionOrARightClickOnTheIconKeepsCapturing) {
    open();
    QSystemTrayIcon* icon = overlay->trayWindow()->trayIcon();
    ScriptedMessageBoxes boxes{Answer::No};
    emit icon->activated(QSystemTrayIcon::Context);
    emit icon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown().isEmpty(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown().size(), 1);  // the right button asks nothing
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(key().isHeld());
    key().press();
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(frmCaptureTest, OurOtherWindowsStillTakeClicksWhileCaptureModeWaits) {
    // The notification icon is such a window.
    QPushButton other(QStringLiteral("ailleurs"));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    bool clicked = false;
    QObject::connect(&other, &QPushButton::clicked, [&] { clicked = true; });
    overlay = std::make_unique<frmCapture>(*platform, Area,
                                           [](const Picture&, const auto&, const auto&) {});
    QTimer::singleShot(0, [&] {
        // Through the window, as the windowing system delivers it.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
        overlay->reject();
    });
    overlay->exec();
    EXPECT_TRUE(clicked);
}

TEST_F(frmCaptureTest, ClosingWithTheMainWindowHiddenDoesNotEndTheProgram) {
    open();
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    overlay->reject();
    overlay.reset();
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

// ---------------------------------------------------------------------------------------
// Moving the frame, its menu

TEST_F(frmCaptureTest, OnlyACtrlLeftDragMovesTheFrame) {
    open({100, 80});
    dragTab({40, 30}, Qt::NoModifier);
    EXPECT_EQ(overlay->pos(), QPoint(100, 80));
    dragTab({40, 30}, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(overlay->pos(), QPoint(100, 80));
    dragTab({40, 30}, Qt::ControlModifier);
    EXPECT_EQ(overlay->pos(), QPoint(140, 110));
    EXPECT_EQ(overlay->capturedArea().topLeft(), QPoint(163, 113));
}

TEST_F(frmCaptureTest, ADropPartlyOffTheScreenBringsTheAreaBackToItsEdge) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    open({100, 80});
    dragTab({-200, -150}, Qt::ControlModifier);
    EXPECT_EQ(overlay->capturedArea().topLeft(), screen.topLeft());
    dragTab({screen.width(), screen.height()}, Qt::ControlModifier);
    EXPECT_EQ(overlay->capturedArea().bottomRight(), screen.bottomRight());
}

// The frame opens where the author left it, brought back onto the screen when that
// changed; a setting that names no place leaves it centred.
TEST_F(frmCaptureTest, TheFrameReopensWhereItWasLeft) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto reopened = [&] {
        overlay = std::make_unique<frmCapture>(*platform, Area,
                                               [](const Picture&, const auto&, const auto&) {});
        return overlay->pos();
    };
    const QPoint centred = reopened();

    open({100, 80});
    dragTab({40, 30}, Qt::ControlModifier);
    ASSERT_EQ(CaptureModeSettings::framePosition(), QPoint(140, 110));
    EXPECT_EQ(reopened(), QPoint(140, 110));

    CaptureModeSettings::setFramePosition(screen.bottomRight() + QPoint(500, 400));
    reopened();
    EXPECT_TRUE(screen.contains(overlay->capturedArea())) << "a screen now smaller";

    // A list of two, as QSettings reads x,y written by hand.
    ProgramSettings::open().setValue(QStringLiteral("Capture/PositionCadre"),
                                     QStringList{QStringLiteral("120"), QStringLiteral("90")});
    EXPECT_EQ(reopened(), QPoint(120, 90));

    for (const char* stored : {"abc", "1,2,3", "99999999,1", ""}) {
        ProgramSettings::open().setValue(QStringLiteral("Capture/PositionCadre"), stored);
        EXPECT_EQ(reopened(), centred) << stored;
    }
}

TEST_F(frmCaptureTest, TheRightButtonOpensTheMenuOfColourAndEnd) {
    open();
    EXPECT_EQ(overlay->mnu_popup(0)->text(), "couleur...");
    EXPECT_TRUE(overlay->mnu_popup(10)->isSeparator());
    EXPECT_TRUE(WidgetInput::opensPopup([&] {
        sendMouse(QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton,
                  Qt::NoModifier);
    }));
    EXPECT_FALSE(WidgetInput::opensPopup([&] {
        sendMouse(QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton,
                  Qt::ControlModifier);
    }));
}

}  // namespace
