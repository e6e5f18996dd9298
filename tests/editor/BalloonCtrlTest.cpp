#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "common/TestDialogs.h"
#include "common/WidgetInput.h"
#include "editor/BalloonCtrl.h"
#include "editor/RtfCtrl.h"

namespace {

using namespace WidgetInput;

class BalloonCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        balloon.resize(200, 100);
        balloon.show();
    }

    QWidget* child(const char* name) {
        QWidget* w = balloon.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* grip() { return child("imgHandle"); }
    QWidget* dragArea() { return child("ImgDragBalloon"); }
    QRect textArea() { return child("RtfCtrl1")->geometry(); }

    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(balloon.buildContextMenu()); }
    QAction* menuItem(QMenu& m, const QString& name) {
        QAction* a = m.findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }

    BalloonCtrl balloon;
};

TEST_F(BalloonCtrlTest, NewBalloonPointsNorthWestInLightYellow) {
    EXPECT_EQ(balloon.ArrowPosition(), 0);
    EXPECT_EQ(balloon.ArrowSize(), 18);
    EXPECT_EQ(balloon.AngleSize(), 6);
    EXPECT_EQ(balloon.BackColor(), 0x0080FFFF);
    EXPECT_TRUE(balloon.DesignMode());
    // 0x0080FFFF is red 255, green 255, blue 128 on the body and behind the text.
    const QImage picture = balloon.grab().toImage();
    EXPECT_EQ(picture.pixelColor(197, 50), QColor(255, 255, 128));
    EXPECT_EQ(picture.pixelColor(100, 50), QColor(255, 255, 128));
}

TEST_F(BalloonCtrlTest, NorthEastOutlineOfA200By100Balloon) {
    balloon.setArrowPosition(1);
    const std::array<QPoint, 10> expected{
        QPoint(200, 0), QPoint(182, 24), QPoint(182, 94), QPoint(176, 100), QPoint(6, 100),
        QPoint(0, 94),  QPoint(0, 24),   QPoint(6, 18),   QPoint(176, 18),  QPoint(200, 0)};
    EXPECT_EQ(balloon.outline(), expected);
}

// ---- outline and text area for every arrow --------------------------------------------------

struct Shape {
    int position;
    int arrowSize;
    QRect text;  // of a 200 x 100 balloon with 6-pixel corners
};

class BalloonCtrlShapeTest : public BalloonCtrlTest, public ::testing::WithParamInterface<Shape> {
  protected:
    // The outline point by point, one column per arrow position.
    static std::array<QPoint, 10> outlineFor(int position, int w, int h, int a, int g) {
        const std::array<std::array<QPoint, 4>, 10> rows{{
            {QPoint(0, 0), QPoint(w, 0), QPoint(g, 0), QPoint(0, h)},
            {QPoint(a + g, a), QPoint(w - a, a + g), QPoint(w - a - g, 0), QPoint(a, h - g - a)},
            {QPoint(w - g, a), QPoint(w - a, h - g), QPoint(w - a, g), QPoint(a, g)},
            {QPoint(w, a + g), QPoint(w - a - g, h), QPoint(w - a, h - a - g), QPoint(a + g, 0)},
            {QPoint(w, h - g), QPoint(g, h), QPoint(w, h), QPoint(w - g, 0)},
            {QPoint(w - g, h), QPoint(0, h - g), QPoint(w - a - g, h - a), QPoint(w, g)},
            {QPoint(a + g, h), QPoint(0, a + g), QPoint(g, h - a), QPoint(w, h - g - a)},
            {QPoint(a, h - g), QPoint(g, a), QPoint(0, h - a - g), QPoint(w - g, h - a)},
            {QPoint(a, a + g), QPoint(w - a - g, a), QPoint(0, g), QPoint(a + g, h - a)},
            {QPoint(0, 0), QPoint(w, 0), QPoint(g, 0), QPoint(0, h)},
        }};
        std::array<QPoint, 10> points;
        for (int i = 0; i < 10; ++i) points[i] = rows[i][position];
        return points;
    }
};

TEST_P(BalloonCtrlShapeTest, OutlineAndTextAreaFollowTheArrow) {
    const Shape& c = GetParam();
    balloon.setArrowPosition(c.position);
    balloon.setArrowSize(c.arrowSize);
    EXPECT_EQ(balloon.outline(), outlineFor(c.position, 200, 100, c.arrowSize, 6));
    EXPECT_EQ(textArea(), c.text);

    // The arrow ends in the control's corner; the text sits inside the outline.
    const QPoint corners[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    const QPoint tip = corners[c.position];
    EXPECT_TRUE(balloon.outline()[0] == tip || balloon.outline()[4] == tip);
    for (const QPoint& p :
         {c.text.topLeft(), c.text.topRight(), c.text.bottomLeft(), c.text.bottomRight()})
        EXPECT_TRUE(balloon.mask().contains(p)) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, BalloonCtrlShapeTest,
    ::testing::Values(Shape{0, 9, QRect(15, 15, 179, 79)}, Shape{1, 9, QRect(6, 15, 179, 79)},
                      Shape{2, 9, QRect(6, 6, 179, 79)}, Shape{3, 9, QRect(15, 6, 179, 79)},
                      Shape{0, 18, QRect(24, 24, 170, 70)}, Shape{1, 18, QRect(6, 24, 170, 70)},
                      Shape{2, 18, QRect(6, 6, 170, 70)}, Shape{3, 18, QRect(24, 6, 170, 70)},
                      Shape{0, 36, QRect(42, 42, 152, 52)}, Shape{1, 36, QRect(6, 42, 152, 52)},
                      Shape{2, 36, QRect(6, 6, 152, 52)}, Shape{3, 36, QRect(42, 6, 152, 52)}));

TEST_F(BalloonCtrlTest, TextAreaFollowsSizeAndCornersAndNeverGoesNegative) {
    balloon.resize(100, 100);
    balloon.setArrowSize(36);
    EXPECT_EQ(textArea().size(), QSize(52, 52));
    balloon.setAngleSize(10);
    EXPECT_EQ(textArea(), QRect(46, 46, 44, 44));
    balloon.resize(40, 40);
    EXPECT_EQ(textArea().size(), QSize(0, 0));
    EXPECT_EQ(balloon.outline()[9], QPoint(0, 0));
}

TEST_F(BalloonCtrlTest, OutOfRangeArrowPositionIsTakenAsNorthWest) {
    balloon.setArrowPosition(2);
    balloon.setArrowPosition(7);
    EXPECT_EQ(balloon.ArrowPosition(), 0);
    EXPECT_EQ(textArea(), QRect(24, 24, 170, 70));
    balloon.setArrowPosition(-1);
    EXPECT_EQ(balloon.ArrowPosition(), 0);
}

// ---- window region ------------------------------------------------------------------------

TEST_F(BalloonCtrlTest, RegionIsTheOutlineWithTheGripSquareInDesignModeOnly) {
    balloon.setArrowPosition(1);  // the bottom-right corner then lies outside the body
    const QPoint inGripSquare(195, 86);
    EXPECT_EQ(grip()->geometry(), QRect(191, 82, 9, 9));
    EXPECT_TRUE(balloon.mask().contains(inGripSquare));
    EXPECT_TRUE(balloon.mask().contains(QPoint(192, 8)));    // in the arrow
    EXPECT_FALSE(balloon.mask().contains(QPoint(190, 50)));  // beside the body
    EXPECT_FALSE(balloon.mask().contains(QPoint(100, 5)));   // above the body

    balloon.setDesignMode(false);
    EXPECT_FALSE(grip()->isVisible());
    EXPECT_FALSE(balloon.mask().contains(inGripSquare));
    EXPECT_TRUE(balloon.mask().contains(QPoint(192, 8)));

    balloon.setDesignMode(true);
    EXPECT_TRUE(balloon.mask().contains(inGripSquare));
    EXPECT_TRUE(grip()->isVisible());
}

TEST_F(BalloonCtrlTest, TheTextLiesAboveTheDragAreaAndTheGripAboveBoth) {
    EXPECT_TRUE(balloon.editor()->isAncestorOf(balloon.childAt(100, 50)));
    EXPECT_EQ(balloon.childAt(197, 50), dragArea());
    EXPECT_EQ(balloon.childAt(192, 86), grip());  // where it overlaps the text
}

// ---- dragging and resizing ----------------------------------------------------------------

TEST_F(BalloonCtrlTest, DraggingTheBodyReportsTheDisplacementSinceThePress) {
    QSignalSpy moved(&balloon, &BalloonCtrl::MoveBy);
    press(dragArea(), {197, 50});
    moveTo(dragArea(), {190, 61});
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0), (QList<QVariant>{-7, 11}));
}

struct GripCase {
    QPoint to;  // from a press at (4, 4) on the grip of a 200 x 100 balloon
    int dw, dh;
};

class BalloonCtrlGripTest : public BalloonCtrlTest,
                            public ::testing::WithParamInterface<GripCase> {};

TEST_P(BalloonCtrlGripTest, ASideNeverFallsBelowFortyPixels) {
    const GripCase& c = GetParam();
    QSignalSpy sized(&balloon, &BalloonCtrl::SizeBy);
    press(grip(), {4, 4});
    moveTo(grip(), c.to);
    ASSERT_EQ(sized.size(), 1);
    EXPECT_EQ(sized.at(0), (QList<QVariant>{c.dw, c.dh}));
}

INSTANTIATE_TEST_SUITE_P(Moves, BalloonCtrlGripTest,
                         ::testing::Values(GripCase{{14, 24}, 10, 20},
                                           GripCase{{-156, -56}, -160, -60},  // 40 x 40
                                           GripCase{{-157, -56}, 0, -60},
                                           GripCase{{-156, -57}, -160, 0}));

TEST_F(BalloonCtrlTest, ExecutionModeOnlyShows) {
    balloon.setRtfText(QStringLiteral("{\\rtf1 Texte}"));
    QSignalSpy moved(&balloon, &BalloonCtrl::MoveBy);
    QSignalSpy sized(&balloon, &BalloonCtrl::SizeBy);
    QSignalSpy text(&balloon, &BalloonCtrl::rtfTextChanged);
    balloon.setDesignMode(false);
    EXPECT_FALSE(balloon.editor()->DesignMode());

    press(dragArea(), {197, 50});
    moveTo(dragArea(), {150, 60});
    press(grip(), {4, 4});
    moveTo(grip(), {20, 20});
    QTest::keyClicks(balloon.editor(), QStringLiteral("abc"));
    EXPECT_FALSE(opensPopup([&] { press(dragArea(), {197, 50}, Qt::RightButton); }));
    EXPECT_EQ(moved.size() + sized.size() + text.size(), 0);
    EXPECT_EQ(balloon.editor()->Text(), QStringLiteral("Texte"));

    balloon.setDesignMode(true);
    EXPECT_TRUE(opensPopup([&] { press(dragArea(), {197, 50}, Qt::RightButton); }));
}

TEST_F(BalloonCtrlTest, ClicksOnTheBalloonNeverReachTheSlideUnderIt) {
    for (bool design : {true, false}) {
        balloon.setDesignMode(design);
        QContextMenuEvent onBody(QContextMenuEvent::Mouse, QPoint(197, 50), QPoint(197, 50));
        opensPopup([&] { QApplication::sendEvent(dragArea(), &onBody); });
        EXPECT_TRUE(onBody.isAccepted()) << design;
        QContextMenuEvent onText(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        opensPopup([&] { QApplication::sendEvent(balloon.editor()->viewport(), &onText); });
        EXPECT_TRUE(onText.isAccepted()) << design;
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(balloon.editor()->viewport(), &right);
        EXPECT_TRUE(right.isAccepted()) << design;
    }
}

// ---- menu ---------------------------------------------------------------------------------

TEST_F(BalloonCtrlTest, MenuChecksTheCurrentArrowAndNoSizeForAnOddOne) {
    const char* positions[] = {"Nord-Ouest", "Nord-Est", "Sud-Est", "Sud-Ouest"};
    const char* sizes[] = {"Petite", "Moyenne", "Grande"};
    for (int p = 0; p < 4; ++p) {
        balloon.setArrowPosition(p);
        for (int s = 0; s < 4; ++s) {
            const int size = s < 3 ? BalloonCtrl::ArrowSizes[s] : 20;
            balloon.setArrowSize(size);
            auto m = menu();
            for (int i = 0; i < 4; ++i) {
                QAction* item = menuItem(*m, QStringLiteral("mnuArrPos%1").arg(i));
                EXPECT_EQ(item->text(), QString::fromUtf8(positions[i]));
                EXPECT_EQ(item->isChecked(), i == p) << p << " " << size;
            }
            for (int i = 0; i < 3; ++i) {
                QAction* item = menuItem(*m, QStringLiteral("mnuArrSize%1").arg(i));
                EXPECT_EQ(item->text(), QString::fromUtf8(sizes[i]));
                EXPECT_EQ(item->isChecked(), i == s) << p << " " << size;
            }
        }
    }
    auto m = menu();
    EXPECT_EQ(menuItem(*m, "mnuArrowPos")->text(), QStringLiteral("position de la flèche"));
    EXPECT_EQ(menuItem(*m, "mnuArrowSize")->text(), QStringLiteral("Taille de flèche"));
    EXPECT_EQ(menuItem(*m, "mnuColor")->text(), QStringLiteral("Couleur..."));
    EXPECT_EQ(menuItem(*m, "mnuCopy")->text(), QStringLiteral("Copier vers..."));
}

TEST_F(BalloonCtrlTest, ArrowChoicesAreAppliedAndReportedEvenWhenUnchanged) {
    QSignalSpy arrow(&balloon, &BalloonCtrl::ArrowChanged);
    menuItem(*menu(), "mnuArrPos0")->trigger();  // already Nord-Ouest
    menuItem(*menu(), "mnuArrPos2")->trigger();
    menuItem(*menu(), "mnuArrSize2")->trigger();
    ASSERT_EQ(arrow.size(), 3);
    EXPECT_EQ(arrow.at(0), (QList<QVariant>{0, 18}));
    EXPECT_EQ(arrow.at(1), (QList<QVariant>{2, 18}));
    EXPECT_EQ(arrow.at(2), (QList<QVariant>{2, 36}));
    EXPECT_EQ(balloon.ArrowPosition(), 2);
    EXPECT_EQ(balloon.ArrowSize(), 36);
    EXPECT_EQ(textArea(), QRect(6, 6, 152, 52));
}

TEST_F(BalloonCtrlTest, ChosenColourFillsTheBalloonAndIsReported) {
    QSignalSpy coloured(&balloon, &BalloonCtrl::ColorChanged);
    TestDialogs dialogs;
    dialogs.chooseColor(0x00FF0000);
    menuItem(*menu(), "mnuColor")->trigger();

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().first().kind, ScriptedDialogs::Kind::Color);
    ASSERT_EQ(coloured.size(), 1);
    EXPECT_EQ(coloured.at(0).at(0).toInt(), 0x00FF0000);
    EXPECT_EQ(balloon.BackColor(), 0x00FF0000);
    EXPECT_EQ(balloon.editor()->BackColor(), 0x00FF0000);
    EXPECT_EQ(balloon.grab().toImage().pixelColor(197, 50), QColor(0, 0, 255));
}

TEST_F(BalloonCtrlTest, CancelledColourDialogChangesNothing) {
    QSignalSpy coloured(&balloon, &BalloonCtrl::ColorChanged);
    TestDialogs dialogs;
    dialogs.cancel();
    menuItem(*menu(), "mnuColor")->trigger();
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(balloon.BackColor(), 0x0080FFFF);
    EXPECT_EQ(coloured.size(), 0);
}

TEST_F(BalloonCtrlTest, CopyItemAsksForACopy) {
    QSignalSpy copy(&balloon, &BalloonCtrl::CopyToSlide);
    menuItem(*menu(), "mnuCopy")->trigger();
    EXPECT_EQ(copy.size(), 1);
}

// ---- properties and events ----------------------------------------------------------------

TEST_F(BalloonCtrlTest, WritingPropertiesRaisesNoEventOnlyTheAuthorsTypingDoes) {
    QSignalSpy moved(&balloon, &BalloonCtrl::MoveBy);
    QSignalSpy sized(&balloon, &BalloonCtrl::SizeBy);
    QSignalSpy arrow(&balloon, &BalloonCtrl::ArrowChanged);
    QSignalSpy coloured(&balloon, &BalloonCtrl::ColorChanged);
    QSignalSpy text(&balloon, &BalloonCtrl::rtfTextChanged);
    QSignalSpy copy(&balloon, &BalloonCtrl::CopyToSlide);
    const auto others = [&] {
        return moved.size() + sized.size() + arrow.size() + coloured.size() + copy.size();
    };

    balloon.setBackColor(0x00C0C0C0);
    balloon.setArrowPosition(3);
    balloon.setArrowSize(9);
    balloon.setAngleSize(4);
    balloon.setDesignMode(false);
    balloon.setDesignMode(true);
    balloon.resize(300, 150);
    EXPECT_EQ(others() + text.size(), 0);

    balloon.setRtfText(QStringLiteral("{\\rtf1 Cliquez ici}"));
    EXPECT_EQ(text.size(), 0) << "loading a text is not editing it";
    EXPECT_EQ(balloon.TextLen(), 11);
    EXPECT_EQ(others(), 0);

    QTest::keyClicks(balloon.editor(), QStringLiteral("!"));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).at(0).toString(), balloon.rtfText());
}

// ---- text that does not fit ----------------------------------------------------------------

QString lines(int count) {
    return QStringLiteral("{\\rtf1\\ansi ") + QStringLiteral("ligne\\par ").repeated(count - 1) +
           QStringLiteral("ligne}");
}

TEST_F(BalloonCtrlTest, ATextTooLongIsMarkedInDesignModeUntilTheBalloonFitsIt) {
    QWidget* marker = child("imgOverflow");
    const auto marked = [&] {
        EXPECT_EQ(balloon.textOverflows(), marker->isVisible()) << "marker and state agree";
        return marker->isVisible();
    };
    balloon.setRtfText(lines(2));
    EXPECT_FALSE(marked());
    EXPECT_FALSE(menuItem(*menu(), "mnuFitText")->isEnabled());

    // The author types line after line past the lower edge.
    balloon.editor()->moveCursor(QTextCursor::End);
    for (int i = 0; i < 10 && !marked(); ++i) QTest::keyClick(balloon.editor(), Qt::Key_Return);
    EXPECT_TRUE(marked());
    EXPECT_EQ(marker->toolTip(), QStringLiteral("Texte trop long pour la bulle"));

    balloon.setRtfText(lines(12));
    EXPECT_TRUE(marked());
    QSignalSpy fit(&balloon, &BalloonCtrl::FitToTextRequested);
    const auto m = menu();
    QAction* fitItem = menuItem(*m, "mnuFitText");
    EXPECT_EQ(fitItem->text(), QStringLiteral("Ajuster la taille au texte"));
    EXPECT_TRUE(fitItem->isEnabled());
    fitItem->trigger();
    ASSERT_EQ(fit.size(), 1);
    const int needed = fit.first().at(0).toInt();
    EXPECT_GT(needed, 100);
    EXPECT_EQ(balloon.size(), QSize(200, 100)) << "the container resizes it";

    // The height asked for is the least that shows the whole text, to a few pixels.
    balloon.resize(200, needed);
    EXPECT_FALSE(marked());
    balloon.resize(200, needed - 5);
    EXPECT_TRUE(marked());
    balloon.setArrowSize(36);  // less room for the text
    balloon.resize(200, needed);
    EXPECT_TRUE(marked());
    balloon.resize(200, balloon.heightForText());
    EXPECT_FALSE(marked());

    balloon.resize(200, 100);
    balloon.setDesignMode(false);
    EXPECT_TRUE(balloon.textOverflows());
    EXPECT_FALSE(marker->isVisible()) << "the audience sees no marker";
    balloon.setDesignMode(true);
    EXPECT_TRUE(marker->isVisible());
}

TEST_F(BalloonCtrlTest, OverflowMarkerSitsOnTheBodysLowerEdgeForEveryArrow) {
    balloon.setRtfText(lines(12));
    QWidget* marker = child("imgOverflow");
    for (int position = 0; position < 4; ++position) {
        balloon.setArrowPosition(position);
        ASSERT_TRUE(marker->isVisible());
        const QRect text = textArea();
        const QRect mark = marker->geometry();
        EXPECT_TRUE((QRegion(mark) - balloon.mask()).isEmpty())
            << "wholly inside the outline, arrow " << position;
        EXPECT_GE(mark.bottom(), text.bottom()) << position;
        EXPECT_LE(mark.bottom(), text.bottom() + balloon.AngleSize()) << position;
        EXPECT_EQ(mark.center().x(), text.center().x()) << position;
        EXPECT_EQ(balloon.childAt(mark.center()), marker) << position;
    }
}

}  // namespace

namespace {

// The viewer sizes and fills a hidden balloon, then shows it: the mark must be right once
// the balloon and its text box have their real sizes.
TEST(BalloonOverflowTest, AHiddenBalloonIsMarkedByItsSizeWhenShown) {
    struct Case {
        const char* name;
        QSize size;
        bool marked;
    };
    const Case cases[] = {
        {"too short", {200, 60}, true},
        {"tall enough", {200, 400}, false},
        {"narrow", {60, 200}, true},
    };
    for (const Case& c : cases) {
        QWidget slide;
        slide.resize(600, 600);
        slide.show();
        auto* balloon = new BalloonCtrl(&slide);
        balloon->hide();
        balloon->setGeometry(QRect(QPoint(10, 10), c.size));
        balloon->setRtfText(
            QStringLiteral("{\\rtf1\\ansi un\\par deux\\par trois\\par quatre "
                           "cinq six sept}"));
        balloon->show();
        QWidget* marker = balloon->findChild<QWidget*>(QStringLiteral("imgOverflow"));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(balloon->textOverflows(), c.marked) << c.name;
        EXPECT_EQ(marker->isVisible(), c.marked) << c.name;
    }
}

}  // namespace
