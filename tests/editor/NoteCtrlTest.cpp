#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/TestDialogs.h"
#include "common/WidgetInput.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"
#include "imaging/OleColor.h"

namespace {

using namespace WidgetInput;

class NoteCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        note.resize(150, 100);
        note.show();
    }

    QWidget* child(const char* name) {
        QWidget* w = note.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* grip() { return child("imgHandle"); }
    QWidget* dragArea() { return child("ImgDragNote"); }

    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(note.buildContextMenu()); }
    QAction* menuItem(QMenu& m, const char* name) {
        QAction* a = m.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    NoteCtrl note;
};

// ---- layout -----------------------------------------------------------------------------

struct NoteLayout {
    int w, h;
    QRect text, icon, grip;
};

class NoteCtrlLayoutTest : public NoteCtrlTest, public ::testing::WithParamInterface<NoteLayout> {};

TEST_P(NoteCtrlLayoutTest, TextFillsTheNoteBelowTheIconDownToNineTenths) {
    const NoteLayout& c = GetParam();
    note.resize(c.w, c.h);
    EXPECT_EQ(child("RtfCtrl1")->geometry(), c.text);
    EXPECT_EQ(child("imgIcone")->geometry(), c.icon);
    EXPECT_EQ(grip()->geometry(), c.grip);
    EXPECT_EQ(dragArea()->geometry(), QRect(0, 0, c.w, c.h));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NoteCtrlLayoutTest,
    ::testing::Values(
        // A 100-pixel note keeps 90 - 33 = 57 pixels of text.
        NoteLayout{150, 100, QRect(7, 33, 135, 57), QRect(59, 1, 32, 32), QRect(141, 91, 9, 9)},
        NoteLayout{101, 255, QRect(7, 33, 86, 196), QRect(34, 1, 32, 32), QRect(92, 246, 9, 9)},
        NoteLayout{40, 40, QRect(7, 33, 25, 3), QRect(4, 1, 32, 32), QRect(31, 31, 9, 9)},
        // Too small for any text: an empty text area, never a negative one.
        NoteLayout{10, 20, QRect(7, 33, 0, 0), QRect(-11, 1, 32, 32), QRect(1, 11, 9, 9)}));

TEST_F(NoteCtrlTest, TheTextAndTheGripLieAboveTheDragAreaAndTheIconBelowIt) {
    EXPECT_TRUE(note.editor()->isAncestorOf(note.childAt(20, 50)));
    EXPECT_EQ(note.childAt(75, 15), dragArea());  // over the icon
    EXPECT_EQ(note.childAt(3, 95), dragArea());
    EXPECT_EQ(note.childAt(145, 95), grip());
}

// ---- dragging and resizing ----------------------------------------------------------------

TEST_F(NoteCtrlTest, DraggingReportsTheDisplacementSinceThePress) {
    QSignalSpy moved(&note, &NoteCtrl::MoveBy);
    press(dragArea(), {20, 20});
    moveTo(dragArea(), {27, 15});
    moveTo(dragArea(), {10, 40});
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved.at(0), (QList<QVariant>{7, -5}));
    EXPECT_EQ(moved.at(1), (QList<QVariant>{-10, 20}));

    // Only the left button alone drags.
    moveTo(dragArea(), {30, 30}, Qt::LeftButton | Qt::RightButton);
    moveTo(dragArea(), {30, 30}, Qt::RightButton);
    EXPECT_EQ(moved.size(), 2);
}

struct GripCase {
    QPoint to;  // from a press at (4, 4) on the grip of a 150 x 100 note
    int dw, dh;
};

class NoteCtrlGripTest : public NoteCtrlTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(NoteCtrlGripTest, ASideNeverFallsBelowFortyPixels) {
    const GripCase& c = GetParam();
    QSignalSpy sized(&note, &NoteCtrl::SizeBy);
    press(grip(), {4, 4});
    moveTo(grip(), c.to);
    ASSERT_EQ(sized.size(), 1);
    EXPECT_EQ(sized.at(0), (QList<QVariant>{c.dw, c.dh}));
}

INSTANTIATE_TEST_SUITE_P(Moves, NoteCtrlGripTest,
                         ::testing::Values(GripCase{{34, 24}, 30, 20},
                                           GripCase{{-106, -56}, -110, -60},  // 40 x 40
                                           GripCase{{-107, -56}, 0, -60},     // 39 wide
                                           GripCase{{-106, -57}, -110, 0},    // 39 high
                                           GripCase{{-300, -300}, 0, 0}));

TEST_F(NoteCtrlTest, ExecutionModeHidesTheGripAndIgnoresTheMouse) {
    QSignalSpy moved(&note, &NoteCtrl::MoveBy);
    QSignalSpy sized(&note, &NoteCtrl::SizeBy);
    note.setDesignMode(false);
    EXPECT_FALSE(grip()->isVisible());
    EXPECT_FALSE(note.editor()->DesignMode());

    press(dragArea(), {20, 20});
    moveTo(dragArea(), {30, 30});
    press(grip(), {4, 4});
    moveTo(grip(), {20, 20});
    EXPECT_FALSE(opensPopup([&] { press(dragArea(), {20, 20}, Qt::RightButton); }));
    EXPECT_EQ(moved.size(), 0);
    EXPECT_EQ(sized.size(), 0);

    note.setDesignMode(true);
    EXPECT_TRUE(grip()->isVisible());
    EXPECT_TRUE(note.editor()->DesignMode());
    EXPECT_TRUE(opensPopup([&] { press(dragArea(), {20, 20}, Qt::RightButton); }));
}

// ---- menu, colour and copy ----------------------------------------------------------------

TEST_F(NoteCtrlTest, ChosenColourPaintsTheNoteAndIsReported) {
    QSignalSpy coloured(&note, &NoteCtrl::ColorChanged);
    TestDialogs dialogs;
    dialogs.chooseColor(0x00A0B0C0);
    auto m = menu();
    EXPECT_EQ(menuItem(*m, "mnuColor")->text(), QStringLiteral("Couleur..."));
    menuItem(*m, "mnuColor")->trigger();

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().first().kind, ScriptedDialogs::Kind::Color);
    ASSERT_EQ(coloured.size(), 1);
    EXPECT_EQ(coloured.at(0).at(0).toInt(), 0x00A0B0C0);
    EXPECT_EQ(note.BackColor(), 0x00A0B0C0);
    EXPECT_EQ(note.editor()->BackColor(), 0x00A0B0C0);
    EXPECT_EQ(note.grab().toImage().pixelColor(3, 50), QColor(0xC0, 0xB0, 0xA0));
}

TEST_F(NoteCtrlTest, CancelledColourDialogChangesNothing) {
    note.setBackColor(0x00123456);
    QSignalSpy coloured(&note, &NoteCtrl::ColorChanged);
    TestDialogs dialogs;
    dialogs.cancel();
    menuItem(*menu(), "mnuColor")->trigger();
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(note.BackColor(), 0x00123456);
    EXPECT_EQ(coloured.size(), 0);
}

TEST_F(NoteCtrlTest, CopyItemAsksForACopy) {
    QSignalSpy copy(&note, &NoteCtrl::CopyToSlide);
    auto m = menu();
    EXPECT_EQ(menuItem(*m, "mnuCopy")->text(), QStringLiteral("Copier vers ..."));
    menuItem(*m, "mnuCopy")->trigger();
    EXPECT_EQ(copy.size(), 1);
}

// ---- properties and events ----------------------------------------------------------------

TEST_F(NoteCtrlTest, WritingPropertiesRaisesNoEvent) {
    QSignalSpy moved(&note, &NoteCtrl::MoveBy);
    QSignalSpy sized(&note, &NoteCtrl::SizeBy);
    QSignalSpy coloured(&note, &NoteCtrl::ColorChanged);
    QSignalSpy text(&note, &NoteCtrl::rtfTextChanged);
    QSignalSpy copy(&note, &NoteCtrl::CopyToSlide);

    EXPECT_EQ(note.BackColor(), OleColor::WindowBackground);
    note.setBackColor(0x00FFFF80);
    note.setDesignMode(false);
    note.setDesignMode(true);
    note.resize(200, 120);
    EXPECT_EQ(moved.size() + sized.size() + coloured.size() + text.size() + copy.size(), 0);

    note.setRtfText(QStringLiteral("{\\rtf1 Une note}"));
    EXPECT_EQ(text.size(), 0) << "loading a text is not editing it";
    EXPECT_EQ(note.TextLen(), 8);
    EXPECT_EQ(moved.size() + sized.size() + coloured.size() + copy.size(), 0);
}

TEST_F(NoteCtrlTest, AuthorsTypingComesBackAsTextChanged) {
    QSignalSpy text(&note, &NoteCtrl::rtfTextChanged);
    QTest::keyClicks(note.editor(), QStringLiteral("ok"));
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text.last().at(0).toString(), note.rtfText());
    EXPECT_EQ(note.TextLen(), 2);
}

TEST_F(NoteCtrlTest, ATextTooLongIsMarkedInDesignModeUntilTheNoteFitsIt) {
    QWidget* marker = child("imgOverflow");
    note.setRtfText(QStringLiteral("{\\rtf1 Une ligne}"));
    EXPECT_FALSE(note.textOverflows());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(menuItem(*menu(), "mnuFitText")->isEnabled());

    note.setRtfText(QStringLiteral("{\\rtf1 ") + QStringLiteral("ligne\\par ").repeated(8) +
                    QStringLiteral("fin}"));
    EXPECT_TRUE(note.textOverflows());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->toolTip(), QStringLiteral("Texte trop long pour la bulle"));
    EXPECT_TRUE(QRect(0, 0, 150, 100).contains(marker->geometry()));
    EXPECT_GE(marker->geometry().bottom(), 90) << "under the text, in the bottom tenth";

    QSignalSpy fit(&note, &NoteCtrl::FitToTextRequested);
    menuItem(*menu(), "mnuFitText")->trigger();
    ASSERT_EQ(fit.size(), 1);
    const int needed = fit.first().at(0).toInt();
    note.resize(150, needed);
    EXPECT_FALSE(note.textOverflows());
    EXPECT_FALSE(marker->isVisible());
    // Nine tenths of the height hold the text: six pixels less and it no longer fits.
    note.resize(150, needed - 6);
    EXPECT_TRUE(note.textOverflows());

    note.setDesignMode(false);
    EXPECT_FALSE(marker->isVisible());
}

}  // namespace
