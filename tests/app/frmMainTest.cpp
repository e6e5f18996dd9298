#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <map>

#include "app/DockPane.h"
#include "app/frmMainFixture.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "editor/ThumbViewer.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// ---------------------------------------------------------------------------------------
// Availability: what each state of the document leaves to the author.

enum class Column { NoTour, NoSlide, OneSlide, Slides, Execution };

// The state of one item, read the way the author meets it.
struct ItemState {
    bool enabled;
    bool shown;
};

class AvailabilityTest : public frmMainFixture {
  protected:
    void enter(Column c) {
        switch (c) {
            case Column::NoTour:
                break;
            case Column::NoSlide:
                newTour(0);
                break;
            case Column::OneSlide:
                newTour(1);
                break;
            case Column::Slides:
                newTour(3);
                break;
            case Column::Execution:
                // Export and playback switch the window the same way.
                newTour(3);
                window->setInDesignMode(false);
                window->UpdateControls();
                break;
        }
    }

    ItemState item(const QString& name) const {
        const auto action = [](QAction* a) { return ItemState{a->isEnabled(), a->isVisible()}; };
        const auto widget = [this](QWidget* w) {
            return ItemState{w->isEnabled(), w->isVisibleTo(window.get())};
        };
        const QString kind = name.section(' ', 0, 0);
        const QString arg = name.section(' ', 1);
        const int index = arg.toInt();
        if (kind == "bar") return action(window->mnu_bar(index));
        if (kind == "file") return action(window->mnu_file(index));
        if (kind == "dia") return action(window->mnu_dia(index));
        if (kind == "tour") return action(window->mnu_tour(index));
        if (kind == "aff") return action(window->mnu_aff(index));
        if (kind == "tbr") return action(window->tbrTop(arg));
        if (kind == "play") return action(window->tbrPlayButton(index));
        if (kind == "ToolbarTop") return widget(window->ToolbarTop());
        if (kind == "DockPaneLeft") return widget(window->DockPaneLeft());
        if (kind == "DockPaneRight") return widget(window->DockPaneRight());
        if (kind == "DockPaneBottom") return widget(window->DockPaneBottom());
        if (kind == "Slider1") return widget(window->Slider1());
        if (kind == "UpDown1") return widget(window->UpDown1());
        if (kind == "SlideViewer1") return widget(window->SlideViewer1());
        ADD_FAILURE() << "unknown item " << name.toStdString();
        return {};
    }
};

// Expected cells: "on"/"off" test enabled, "shown"/"hidden" test visibility.
struct Row {
    const char* item;
    std::map<Column, const char*> cells;
};

const Row Table[] = {
    {"bar 0",
     {{Column::NoTour, "on"},
      {Column::NoSlide, "on"},
      {Column::OneSlide, "on"},
      {Column::Slides, "on"},
      {Column::Execution, "off"}}},
    {"file 0", {{Column::NoTour, "on"}, {Column::NoSlide, "on"}, {Column::Slides, "on"}}},
    {"file 99", {{Column::NoTour, "on"}, {Column::OneSlide, "on"}}},
    {"file 2", {{Column::NoTour, "off"}, {Column::NoSlide, "on"}, {Column::Slides, "on"}}},
    {"file 12", {{Column::NoTour, "off"}, {Column::NoSlide, "on"}}},
    {"file 11", {{Column::NoTour, "off"}, {Column::NoSlide, "off"}, {Column::OneSlide, "on"}}},
    {"bar 1",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "shown"},
      {Column::OneSlide, "on"},
      {Column::Slides, "shown"},
      {Column::Execution, "off"}}},
    {"dia 0", {{Column::NoSlide, "off"}, {Column::OneSlide, "off"}, {Column::Slides, "on"}}},
    {"dia 3", {{Column::OneSlide, "off"}, {Column::Slides, "on"}}},
    {"dia 11", {{Column::NoSlide, "on"}, {Column::OneSlide, "on"}, {Column::Slides, "on"}}},
    {"dia 13", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Slides, "on"}}},
    {"dia 16", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}}},
    {"dia 14", {{Column::NoSlide, "off"}, {Column::OneSlide, "off"}, {Column::Slides, "on"}}},
    {"bar 2",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "hidden"},
      {Column::OneSlide, "shown"},
      {Column::Slides, "on"},
      {Column::Execution, "off"}}},
    {"bar 3",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "shown"},
      {Column::Slides, "on"},
      {Column::Execution, "shown"}}},
    {"tour 0", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}}},
    {"tour 1", {{Column::NoSlide, "off"}, {Column::Slides, "on"}}},
    {"tour 2", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"tour 3", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "on"}}},
    {"tour 4", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"tour 5", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"tour 6", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"tour 11", {{Column::NoSlide, "on"}, {Column::Slides, "on"}, {Column::Execution, "off"}}},
    {"bar 4",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "hidden"},
      {Column::OneSlide, "shown"},
      {Column::Slides, "shown"},
      {Column::Execution, "hidden"}}},
    {"aff 11", {{Column::OneSlide, "on"}, {Column::Slides, "on"}}},
    {"ToolbarTop",
     {{Column::NoTour, "shown"}, {Column::Slides, "shown"}, {Column::Execution, "hidden"}}},
    {"tbr tbrNew", {{Column::NoTour, "on"}, {Column::Slides, "on"}, {Column::Execution, "off"}}},
    {"tbr tbrSave", {{Column::NoTour, "off"}, {Column::NoSlide, "on"}, {Column::Execution, "off"}}},
    {"tbr tbrSnapshot", {{Column::NoTour, "off"}, {Column::NoSlide, "on"}}},
    {"tbr tbrDelete",
     {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"tbr tbrMask", {{Column::NoSlide, "off"}, {Column::OneSlide, "on"}}},
    {"tbr tbrCopy",
     {{Column::OneSlide, "off"}, {Column::Slides, "on"}, {Column::Execution, "off"}}},
    {"tbr tbrMove", {{Column::OneSlide, "off"}, {Column::Slides, "on"}}},
    {"DockPaneLeft",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "hidden"},
      {Column::OneSlide, "shown"},
      {Column::Execution, "hidden"}}},
    {"DockPaneRight",
     {{Column::NoSlide, "hidden"}, {Column::Slides, "shown"}, {Column::Execution, "hidden"}}},
    {"DockPaneBottom",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "hidden"},
      {Column::OneSlide, "shown"},
      {Column::Execution, "shown"}}},
    {"Slider1",
     {{Column::OneSlide, "hidden"}, {Column::Slides, "shown"}, {Column::Execution, "hidden"}}},
    {"UpDown1", {{Column::OneSlide, "hidden"}, {Column::Slides, "shown"}}},
    {"play 1", {{Column::OneSlide, "on"}, {Column::Execution, "off"}}},
    {"play 5", {{Column::Slides, "on"}, {Column::Execution, "off"}}},
    {"SlideViewer1",
     {{Column::NoTour, "hidden"},
      {Column::NoSlide, "hidden"},
      {Column::OneSlide, "shown"},
      {Column::Slides, "shown"},
      {Column::Execution, "shown"}}},
};

class AvailabilityColumnTest : public AvailabilityTest,
                               public ::testing::WithParamInterface<Column> {};

TEST_P(AvailabilityColumnTest, EveryItemFollowsItsCell) {
    const Column c = GetParam();
    enter(c);
    for (const Row& row : Table) {
        const auto cell = row.cells.find(c);
        if (cell == row.cells.end()) continue;
        const ItemState s = item(QString::fromLatin1(row.item));
        const QString want = QString::fromLatin1(cell->second);
        SCOPED_TRACE(std::string(row.item) + " should be " + cell->second);
        if (want == "on") {
            EXPECT_TRUE(s.enabled && s.shown);
        }
        if (want == "off") {
            EXPECT_FALSE(s.enabled);
        }
        if (want == "shown") {
            EXPECT_TRUE(s.shown);
        }
        if (want == "hidden") {
            EXPECT_FALSE(s.shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, AvailabilityColumnTest,
                         ::testing::Values(Column::NoTour, Column::NoSlide, Column::OneSlide,
                                           Column::Slides, Column::Execution));

TEST_F(AvailabilityTest, ModesCheckTheirItemsAndPressTheirButtons) {
    enter(Column::Slides);
    EXPECT_TRUE(window->mnu_tour(0)->isChecked());
    EXPECT_FALSE(window->mnu_tour(1)->isChecked());
    EXPECT_TRUE(window->tbrPlayButton(3)->isChecked());
    EXPECT_FALSE(window->tbrPlayButton(4)->isChecked());
    window->setInDesignMode(false);
    window->UpdateControls();
    EXPECT_FALSE(window->mnu_tour(0)->isChecked());
    EXPECT_TRUE(window->mnu_tour(1)->isChecked());
    EXPECT_FALSE(window->tbrPlayButton(3)->isChecked());
    EXPECT_TRUE(window->tbrPlayButton(4)->isChecked());
    // "Mode conception" brings everything back.
    window->tbrPlayButton(3)->trigger();
    EXPECT_TRUE(window->InDesignMode());
    EXPECT_TRUE(window->mnu_bar(0)->isEnabled());
    EXPECT_TRUE(window->tbrPlayButton(3)->isChecked());
}

TEST_F(AvailabilityTest, ShortcutsOfAClosedMenuDoNothing) {
    // Ctrl+L belongs to "&Diapositive", hidden while there is no tour.
    window->mnu_dia(11)->trigger();
    EXPECT_FALSE(CurrentTour);
    // In execution mode the slide menu is off: its items keep their state but stay shut.
    enter(Column::Slides);
    window->setInDesignMode(false);
    window->UpdateControls();
    ASSERT_TRUE(window->mnu_dia(11)->isEnabled());
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(CurrentTour->slides()->Count(), 3);
}

// ---------------------------------------------------------------------------------------
// Caption

class CaptionTest : public frmMainFixture {};

TEST_F(CaptionTest, NamesTheTourItsSlideAndItsMode) {
    EXPECT_EQ(caption(), "Pelorama");
    newTour(0);
    EXPECT_EQ(caption(), "Pelorama - demo");
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 1/1]");
    for (int i = 0; i < 11; ++i) window->mnu_dia(11)->trigger();
    // Once saved, the tour goes by its file.
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.plr");
    ASSERT_TRUE(TourFile::write(*CurrentTour, path));
    goTo(3);
    window->mnu_dia(16)->trigger();
    EXPECT_EQ(caption(), "Pelorama - " + path + "* [vue 3/12 : masquée]");
    ASSERT_TRUE(TourFile::write(*CurrentTour, path));
    goTo(4);
    EXPECT_EQ(caption(), "Pelorama - " + path + " [vue 4/12]");
    window->setInDesignMode(false);
    window->UpdateControls();
    EXPECT_EQ(caption(), "Pelorama - " + path + " [ Exécution ]");
}

// The mark follows the tour's saved state through every way of reaching it: an edit,
// undo back to it, redo away from it, a save, another tour.
TEST_F(CaptionTest, MarksUnsavedChangesUntilTheTourIsSavedOrUndoneBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.plr");
    newTour(2);
    EXPECT_EQ(caption(), "Pelorama - demo [vue 1/2]");
    EXPECT_EQ(window->windowTitle(), "Pelorama - demo[*] [vue 1/2]");
    EXPECT_FALSE(window->isWindowModified());

    window->mnu_dia(16)->trigger();  // mask
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 1/2 : masquée]");
    EXPECT_TRUE(window->isWindowModified());
    window->mnu_undo()->trigger();
    EXPECT_EQ(caption(), "Pelorama - demo [vue 1/2]");
    window->mnu_redo()->trigger();
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 1/2 : masquée]");

    TestDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, path);
    window->mnu_file(2)->trigger();
    EXPECT_EQ(caption(), "Pelorama - " + path + " [vue 1/2 : masquée]");
    // Undone past the save, the tour differs from its file again.
    window->mnu_undo()->trigger();
    EXPECT_EQ(caption(), "Pelorama - " + path + "* [vue 1/2]");

    // A new tour starts unmarked; a "[*]" of its own name stays text.
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::No};
    window->mnu_file(0)->trigger();
    EXPECT_EQ(caption(), "Pelorama - Nouveau Tour");
    renameTour(*CurrentTour, QStringLiteral("essai [*] 2"));
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(caption(), "Pelorama - essai [*] 2* [vue 1/1]");
}

// ---------------------------------------------------------------------------------------
// Slide commands

class SlideCommandsTest : public frmMainFixture {};

TEST_F(SlideCommandsTest, NewSlideAppendsToAnEmptyTourThenGoesBeforeTheCurrentSlide) {
    newTour(0);
    window->mnu_dia(11)->trigger();
    ASSERT_EQ(CurrentTour->slides()->Count(), 1);
    EXPECT_TRUE(CurrentTour->dirty());
    window->mnu_dia(11)->trigger();
    window->mnu_dia(11)->trigger();
    const QStringList before = order();
    goTo(2);
    const QString second = before[1];
    window->mnu_dia(11)->trigger();
    const QStringList after = order();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[2], second) << "the current slide moves one place down";
    EXPECT_FALSE(before.contains(after[1]));
    EXPECT_EQ(shown()->key(), after[1]);
    EXPECT_EQ(window->Slider1()->value(), 2);
    EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 2);
}

TEST_F(SlideCommandsTest, DuplicatePutsTheCopyRightAfterAndShowsIt) {
    newTour(3);
    goTo(2);
    Slide* source = shown();
    window->mnu_dia(12)->trigger();
    ASSERT_EQ(CurrentTour->slides()->Count(), 4);
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(window->Slider1()->value(), 3);
    EXPECT_NE(shown(), source);
    EXPECT_EQ(CurrentTour->slides()->Item(2), source);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(window->ThumbViewer1()->count(), 4);
}

TEST_F(SlideCommandsTest, DeleteNeedsNoQuestionUndoAndRedoFollowIt) {
    newTour(3);
    goTo(2);
    const QString second = shown()->key();
    window->mnu_dia(13)->trigger();  // no question: undo replaces it
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 2/2]");
    EXPECT_EQ(window->mnu_undo()->text(), "&Annuler la suppression de la vue");
    EXPECT_TRUE(window->tbrTop("tbrUndo")->isEnabled());

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentTour->slides()->Count(), 3);
    EXPECT_EQ(shown()->key(), second) << "the slide is back at its place, and shown";
    EXPECT_EQ(caption(), "Pelorama - demo [vue 2/3]");
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(window->mnu_redo()->text(), "&Rétablir la suppression de la vue");

    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);
    EXPECT_TRUE(CurrentTour->dirty());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CurrentTour->slides()->Count(), 2) << "nothing left to redo";
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CurrentTour->slides()->Count(), 3);
    EXPECT_EQ(window->ThumbViewer1()->count(), 3);

    // Back at the state marked clean: closing asks nothing (the strict boxes would fail).
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_TRUE(window->close());
}

TEST_F(SlideCommandsTest, DeletingTheLastSlideShowsTheNewLastOne) {
    newTour(3);
    window->mnu_dia(3)->trigger();
    const QString third = shown()->key();
    const QString second = order()[1];
    window->mnu_dia(13)->trigger();
    EXPECT_FALSE(order().contains(third));
    EXPECT_EQ(shown()->key(), second);
    EXPECT_EQ(window->Slider1()->value(), 2);
    EXPECT_EQ(window->Slider1()->maximum(), 2);
    EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 2);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 2/2]");
}

TEST_F(SlideCommandsTest, DeletingTheOnlySlideLeavesAnEmptyModifiedTour) {
    newTour(1);
    window->tbrTop("tbrDelete")->trigger();
    EXPECT_EQ(CurrentTour->slides()->Count(), 0);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_FALSE(window->SlideViewer1()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->DockPaneLeft()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->DockPaneRight()->isVisibleTo(window.get()));
    EXPECT_EQ(caption(), "Pelorama - demo*");
}

TEST_F(SlideCommandsTest, PreviousNextFirstLastStayInTheTour) {
    newTour(3);
    goTo(1);
    window->mnu_dia(0)->trigger();
    EXPECT_EQ(window->Slider1()->value(), 1);
    window->mnu_dia(1)->trigger();
    EXPECT_EQ(position(), 2);
    window->tbrPlayButton(2)->trigger();
    EXPECT_EQ(position(), 3);
    window->mnu_dia(1)->trigger();
    EXPECT_EQ(position(), 3);
    window->tbrPlayButton(1)->trigger();
    EXPECT_EQ(position(), 1);
    // The spin box steps the slide number as well.
    window->UpDown1()->stepUp();
    EXPECT_EQ(position(), 2);
}

// The slide number's field is as wide as the last slide's number needs, whether the tour
// opens with many slides or grows one digit.
TEST_F(SlideCommandsTest, TheSpinBoxShowsTheLargestSlideNumberWhole) {
    // Qt measures the room the spin box's largest number takes (its size hint).
    const auto wideEnough = [this] {
        const QSpinBox* box = window->UpDown1();
        return box->isVisibleTo(window.get()) && box->width() >= box->sizeHint().width();
    };
    // A tour that grows a digit, then another.
    newTour(9);
    int width = window->UpDown1()->width();
    for (const int digits : {2, 3, 4}) {
        SCOPED_TRACE(digits);
        while (CurrentTour->slides()->Count() < std::pow(10, digits - 1))
            window->mnu_dia(11)->trigger();
        EXPECT_TRUE(wideEnough());
        if (digits > 2) {
            EXPECT_GT(window->UpDown1()->width(), width);
        }
        width = window->UpDown1()->width();
    }

    // A tour that opens long, in a window of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath("long.plr");
    ASSERT_TRUE(TourFile::write(*CurrentTour, path));
    TearDown();
    SetUp();
    window->ReadTourFile(path);
    ASSERT_EQ(CurrentTour->slides()->Count(), 1000);
    window->mnu_dia(3)->trigger();
    EXPECT_EQ(window->UpDown1()->text(), "1000");
    EXPECT_TRUE(wideEnough());
}

TEST_F(SlideCommandsTest, MaskToggleChecksTheItemAndTheCheckFollowsTheSlideShown) {
    newTour(2);
    goTo(1);
    window->tbrTop("tbrMask")->trigger();
    EXPECT_TRUE(shown()->Masked());
    EXPECT_TRUE(window->mnu_dia(16)->isChecked());
    EXPECT_TRUE(caption().endsWith(" : masquée]"));
    EXPECT_TRUE(CurrentTour->dirty());
    goTo(2);
    EXPECT_FALSE(window->mnu_dia(16)->isChecked());
    goTo(1);
    EXPECT_TRUE(window->mnu_dia(16)->isChecked());
    window->mnu_dia(16)->trigger();
    EXPECT_FALSE(shown()->Masked());
    EXPECT_FALSE(window->mnu_dia(16)->isChecked());
}

TEST_F(SlideCommandsTest, SlideToolsToggleTheRecordsAndPressTheirButtons) {
    newTour(1);
    const bool balloon = shown()->myBalloon()->visible();
    window->mnu_tools(0)->trigger();
    EXPECT_EQ(shown()->myBalloon()->visible(), !balloon);
    EXPECT_EQ(window->tbrSlideTool(1)->isChecked(), !balloon);
    const bool note = shown()->myNote()->visible();
    window->tbrSlideTool(2)->trigger();
    EXPECT_EQ(shown()->myNote()->visible(), !note);
    EXPECT_EQ(window->tbrSlideTool(2)->isChecked(), !note);
    // A slide without a cursor has nothing to toggle, and its button is off.
    EXPECT_FALSE(window->tbrSlideTool(3)->isEnabled());
    window->mnu_tools(2)->trigger();
    EXPECT_FALSE(shown()->myCursor());
}

TEST_F(SlideCommandsTest, InsertIsNotDoneYet) {
    newTour(1);
    ScriptedMessageBoxes boxes{Answer::Ok};
    window->mnu_file(11)->trigger();
    ASSERT_EQ(boxes.shown().size(), 1);
    for (const ShownMessage& m : boxes.shown()) {
        EXPECT_EQ(m.text, "Pas encore fait...");
        EXPECT_EQ(m.title, "Pelora");
        EXPECT_EQ(m.buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(m.icon, MessageBoxes::Icon::None);
    }
    EXPECT_EQ(CurrentTour->slides()->Count(), 1);
}

// ---------------------------------------------------------------------------------------
// Copy and move through the window

class CopyMoveTest : public frmMainFixture {
  protected:
    // Answers the position dialog: a position, or "En dernier" when 0.
    void answer(int position) {
        window->setDialogRunner([position](QDialog& dialog) {
            if (position == 0)
                dialog.findChild<QCheckBox*>("CheckLast")->click();
            else
                dialog.findChild<QSlider*>("Slider1")->setValue(position);
            dialog.findChild<QPushButton*>("CmdOk")->click();
        });
    }
};

TEST_F(CopyMoveTest, CopyGoesBeforeTheChosenPositionAndTheWindowFollowsIt) {
    newTour(4);
    const QStringList before = order();
    goTo(1);
    answer(3);
    window->mnu_dia(14)->trigger();
    const QStringList after = order();
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[3], before[2]);
    EXPECT_FALSE(before.contains(after[2]));
    EXPECT_EQ(window->Slider1()->maximum(), 5);
    EXPECT_EQ(shown()->key(), after[2]);
    EXPECT_EQ(window->ThumbViewer1()->count(), 5);
    EXPECT_TRUE(CurrentTour->dirty());
}

TEST_F(CopyMoveTest, MoveEnDernierPutsTheSlideAtTheEnd) {
    newTour(4);
    const QStringList before = order();
    goTo(2);
    answer(0);
    window->tbrTop("tbrMove")->trigger();
    EXPECT_EQ(order(), (QStringList{before[0], before[2], before[3], before[1]}));
    EXPECT_EQ(shown()->key(), before[1]);
    EXPECT_EQ(window->Slider1()->value(), 4);
}

TEST_F(CopyMoveTest, ACancelledDialogChangesNothing) {
    newTour(3);
    const QStringList before = order();
    window->setDialogRunner(
        [](QDialog& dialog) { dialog.findChild<QPushButton*>("CmdAnnul")->click(); });
    window->mnu_dia(15)->trigger();
    EXPECT_EQ(order(), before);
    EXPECT_FALSE(CurrentTour->dirty());
}

// ---------------------------------------------------------------------------------------
// Panes and layout

class LayoutTest : public frmMainFixture {
  protected:
    QRect viewer() const { return window->SlideViewer1()->geometry(); }
    int clientWidth() const { return window->clientArea()->width(); }
};

TEST_F(LayoutTest, TheViewerFillsTheBandBetweenThePanes) {
    newTour(2);
    DockPane* left = window->DockPaneLeft();
    DockPane* right = window->DockPaneRight();
    DockPane* bottom = window->DockPaneBottom();
    EXPECT_EQ(viewer().left(), left->width());
    EXPECT_EQ(viewer().width(), clientWidth() - left->width() - right->width());
    EXPECT_EQ(viewer().top(), left->y());
    EXPECT_EQ(viewer().height(), left->height());
    EXPECT_EQ(right->geometry().right(), clientWidth() - 1);
    EXPECT_EQ(bottom->geometry().bottom(), window->clientArea()->height() - 1);
    EXPECT_EQ(left->height() + bottom->height(), window->clientArea()->height());

    window->mnu_aff(1)->trigger();  // hide "Outils"
    EXPECT_EQ(viewer().left(), 0);
    EXPECT_EQ(viewer().width(), clientWidth() - right->width());
    window->mnu_aff(2)->trigger();  // hide "Aperçus"
    EXPECT_EQ(viewer().left(), 0);
    EXPECT_EQ(viewer().width(), clientWidth());
    window->mnu_aff(1)->trigger();
    EXPECT_EQ(viewer().left(), left->width());
    EXPECT_EQ(viewer().width(), clientWidth() - left->width());
    window->mnu_aff(3)->trigger();  // hide "Commandes": the band reaches the bottom
    EXPECT_EQ(viewer().height(), window->clientArea()->height());
    window->mnu_aff(0)->trigger();
    EXPECT_FALSE(window->ToolbarTop()->isVisibleTo(window.get()));
}

TEST_F(LayoutTest, CollapsingAndExpandingPanesRestoresSizesAndChildren) {
    newTour(2);
    DockPane* right = window->DockPaneRight();
    DockPane* left = window->DockPaneLeft();
    ThumbViewer* strip = window->ThumbViewer1();
    const int rightWidth = right->width();
    const int leftWidth = left->width();
    bool doIt = false;
    emit strip->MustRefresh(doIt);
    EXPECT_TRUE(doIt);

    right->ClosePane();
    EXPECT_FALSE(strip->isVisibleTo(window.get()));
    emit strip->MustRefresh(doIt);
    EXPECT_FALSE(doIt) << "a collapsed strip does not redraw";
    EXPECT_LT(right->width(), rightWidth);
    EXPECT_EQ(right->geometry().right(), clientWidth() - 1) << "back against the right edge";
    EXPECT_EQ(viewer().width(), clientWidth() - leftWidth - right->width());

    right->OpenPane();
    EXPECT_EQ(right->width(), rightWidth);
    EXPECT_TRUE(strip->isVisibleTo(window.get()));
    EXPECT_EQ(strip->geometry(), QRect(10, 14, rightWidth - 12, right->height() - 1 - 14));
    EXPECT_EQ(right->geometry().right(), clientWidth() - 1);

    left->ClosePane();
    EXPECT_FALSE(window->tbrSlideTools()->isVisibleTo(window.get()));
    EXPECT_EQ(viewer().left(), left->width());
    left->OpenPane();
    EXPECT_EQ(left->width(), leftWidth);
    EXPECT_TRUE(window->tbrSlideTools()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->tbrSlideTools()->geometry().intersects(left->rect()));
    EXPECT_EQ(viewer().left(), leftWidth);
}

TEST_F(LayoutTest, AResizedWindowKeepsThePanesOnTheirEdges) {
    newTour(2);
    window->resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(window->DockPaneRight()->geometry().right(), clientWidth() - 1);
    EXPECT_EQ(window->DockPaneBottom()->width(), clientWidth());
    EXPECT_EQ(viewer().right() + 1, window->DockPaneRight()->x());
}

}  // namespace
