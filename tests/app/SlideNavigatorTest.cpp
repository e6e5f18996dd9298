#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "app/SlideNavigator.h"
#include "app/frmMainFixture.h"
#include "common/TestMessageBoxes.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"

namespace {

// The navigator of a real main window: after every move, the slider, the spin box, the
// strip's selection, the viewer, the "&Masquer" check mark and the caption all show the
// navigator's slide.
class SlideNavigatorTest : public frmMainFixture {
  public:
    SlideNavigator& navigator() const { return *window->navigator(); }

    // Answers the copy or move dialog with "En dernier".
    void answerLast() {
        window->setDialogRunner([](QDialog& dialog) {
            dialog.findChild<QCheckBox*>("CheckLast")->click();
            dialog.findChild<QPushButton*>("CmdOk")->click();
        });
    }

  protected:
    void expectEverythingAgrees() const {
        const SlideNavigator& go = navigator();
        const int n = CurrentTour->slides()->Count();
        ASSERT_EQ(go.count(), n);
        Slide* current = go.current();
        if (n == 0) {
            EXPECT_EQ(current, nullptr);
            EXPECT_EQ(go.position(), 0);
            EXPECT_EQ(window->Slider1()->value(), 0);
            EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 0);
            EXPECT_EQ(shown(), nullptr);
            EXPECT_FALSE(caption().contains("[vue"));
            return;
        }
        ASSERT_NE(current, nullptr);
        const int p = CurrentTour->slides()->SlidePos(current);
        EXPECT_EQ(go.position(), p);
        EXPECT_EQ(shown(), current);
        EXPECT_EQ(window->Slider1()->value(), p);
        EXPECT_EQ(window->Slider1()->maximum(), n);
        EXPECT_EQ(window->UpDown1()->value(), p);
        EXPECT_EQ(window->UpDown1()->maximum(), n);
        EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), p);
        EXPECT_EQ(window->ThumbViewer1()->count(), n);
        EXPECT_EQ(window->mnu_dia(16)->isChecked(), current->Masked());
        EXPECT_TRUE(caption().contains(QStringLiteral("[vue %1/%2").arg(p).arg(n)))
            << caption().toStdString();
    }
};

// One way of moving or changing the tour, from a slide of a tour of `slides` slides: where
// the navigator must stand afterwards (the slide first at `expectedSlide`, 1-based in the
// order before the step; 0 for none) and at which position.
struct Step {
    const char* name;
    int slides;
    int start;
    std::function<void(SlideNavigatorTest&, frmMain&)> act;
    int expectedSlide;
    int expectedPosition;
};

class SlideNavigatorStepTest : public SlideNavigatorTest,
                               public ::testing::WithParamInterface<Step> {};

const Step Steps[] = {
    {"FirstFromTheLast", 3, 3, [](auto& t, frmMain&) { t.navigator().first(); }, 1, 1},
    {"PreviousAtTheFirstStays", 3, 1, [](auto& t, frmMain&) { t.navigator().previous(); }, 1, 1},
    {"PreviousFromTheLast", 3, 3, [](auto& t, frmMain&) { t.navigator().previous(); }, 2, 2},
    {"NextFromTheMiddle", 3, 2, [](auto& t, frmMain&) { t.navigator().next(); }, 3, 3},
    {"NextAtTheLastStays", 3, 3, [](auto& t, frmMain&) { t.navigator().next(); }, 3, 3},
    {"LastFromTheFirst", 3, 1, [](auto& t, frmMain&) { t.navigator().last(); }, 3, 3},
    {"GoToBelowTheFirst", 3, 2, [](auto& t, frmMain&) { t.navigator().goTo(0); }, 1, 1},
    {"GoToBeyondTheLast", 3, 1, [](auto& t, frmMain&) { t.navigator().goTo(99); }, 3, 3},
    {"GoToAKey", 3, 1,
     [](auto&, frmMain& w) { w.navigator()->goTo(CurrentTour->slides()->Item(2)->key()); }, 2, 2},
    {"GoToAnUnknownKeyStays", 3, 3,
     [](auto& t, frmMain&) { t.navigator().goTo(QStringLiteral("1")); }, 3, 3},
    {"MenuItemsF7AndF8", 3, 2, [](auto&, frmMain& w) { w.mnu_dia(1)->trigger(); }, 3, 3},
    {"PlayPaneFirstButton", 3, 3, [](auto&, frmMain& w) { w.tbrPlayButton(1)->trigger(); }, 1, 1},
    {"TheSlider", 4, 1, [](auto&, frmMain& w) { w.Slider1()->setValue(3); }, 3, 3},
    {"TheSpinBox", 4, 3, [](auto&, frmMain& w) { w.UpDown1()->stepDown(); }, 2, 2},
    {"AClickOnTheStrip", 4, 1,
     [](auto&, frmMain& w) {
         w.ThumbViewer1()->Refresh();
         Thumb* cell = w.ThumbViewer1()->thumbAt(4);
         ASSERT_TRUE(cell);
         QTest::mouseClick(cell, Qt::LeftButton, {}, cell->pictureBox().center());
     },
     4, 4},
    {"DeletingTheMiddleShowsTheNextInItsPlace", 3, 2,
     [](auto&, frmMain& w) { w.mnu_dia(13)->trigger(); }, 3, 2},
    {"DeletingTheLastShowsTheNewLast", 3, 3, [](auto&, frmMain& w) { w.mnu_dia(13)->trigger(); }, 2,
     2},
    {"DeletingThenUndoingShowsTheSlideBack", 3, 2,
     [](auto&, frmMain& w) {
         w.mnu_dia(13)->trigger();
         w.mnu_undo()->trigger();
     },
     2, 2},
    {"UndoingAnEarlierDeletionGoesToItsSlide", 3, 1,
     [](auto& t, frmMain& w) {
         w.mnu_dia(13)->trigger();
         t.navigator().last();
         w.mnu_undo()->trigger();
     },
     1, 1},
    {"MovingTheSlideToTheEndFollowsIt", 4, 2,
     [](auto& t, frmMain& w) {
         t.answerLast();
         w.mnu_dia(15)->trigger();
     },
     2, 4},
    {"UndoingTheMoveFollowsItBack", 4, 2,
     [](auto& t, frmMain& w) {
         t.answerLast();
         w.mnu_dia(15)->trigger();
         w.mnu_undo()->trigger();
     },
     2, 2},
    {"UndoGoesToTheSlideItConcerns", 3, 2,
     [](auto& t, frmMain& w) {
         t.navigator().first();
         w.mnu_dia(16)->trigger();  // mask the first
         t.navigator().goTo(3);
         w.mnu_undo()->trigger();  // the tour names the first slide again
     },
     1, 1},
    {"MaskingKeepsTheSlideAndChecksTheItem", 3, 2,
     [](auto&, frmMain& w) { w.mnu_dia(16)->trigger(); }, 2, 2},
};

TEST_P(SlideNavigatorStepTest, TheNavigatorAndEveryViewStandOnTheSameSlide) {
    const Step& step = GetParam();
    newTour(step.slides);
    navigator().goTo(step.start);
    ASSERT_EQ(navigator().position(), step.start);
    const Slide* expected = CurrentTour->slides()->Item(step.expectedSlide);
    step.act(*this, *window);
    EXPECT_EQ(navigator().current(), expected);
    EXPECT_EQ(navigator().position(), step.expectedPosition);
    expectEverythingAgrees();
}

INSTANTIATE_TEST_SUITE_P(Steps, SlideNavigatorStepTest, ::testing::ValuesIn(Steps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideNavigatorTest, AnEmptyTourHasNoCurrentSlideAndMovesNowhere) {
    newTour(0);
    int changes = 0;
    const QObject listener;
    QObject::connect(&navigator(), &SlideNavigator::currentChanged, &listener,
                     [&changes] { ++changes; });
    navigator().first();
    navigator().next();
    navigator().last();
    navigator().goTo(3);
    EXPECT_EQ(changes, 0);
    expectEverythingAgrees();

    // Its first slide becomes current; deleting it leaves none again.
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(navigator().position(), 1);
    expectEverythingAgrees();
    window->mnu_dia(13)->trigger();
    expectEverythingAgrees();
    window->mnu_undo()->trigger();
    EXPECT_EQ(navigator().position(), 1);
    expectEverythingAgrees();
}

TEST_F(SlideNavigatorTest, StayingOnTheSameSlideAnnouncesNothing) {
    newTour(3);
    navigator().goTo(2);
    std::vector<std::pair<Slide*, int>> changes;
    const QObject listener;
    QObject::connect(&navigator(), &SlideNavigator::currentChanged, &listener,
                     [&](Slide* s, int position) { changes.emplace_back(s, position); });
    navigator().goTo(2);
    window->Slider1()->setValue(2);
    navigator().goTo(CurrentTour->slides()->Item(2)->key());
    EXPECT_TRUE(changes.empty());
    navigator().next();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, CurrentTour->slides()->Item(3));
    EXPECT_EQ(changes[0].second, 3);
}

TEST_F(SlideNavigatorTest, ANewSlideGoesBeforeTheCurrentOneAndBecomesCurrent) {
    newTour(3);
    navigator().goTo(2);
    Slide* before = navigator().current();
    window->mnu_dia(11)->trigger();
    EXPECT_NE(navigator().current(), before);
    EXPECT_EQ(navigator().position(), 2);
    EXPECT_EQ(CurrentTour->slides()->SlidePos(before), 3);
    expectEverythingAgrees();
    // The mask item follows the slide, whichever way it was reached.
    window->mnu_dia(16)->trigger();
    navigator().next();
    expectEverythingAgrees();
    window->Slider1()->setValue(2);
    EXPECT_TRUE(window->mnu_dia(16)->isChecked());
    expectEverythingAgrees();
}

TEST_F(SlideNavigatorTest, AnotherTourStartsOnItsFirstSlide) {
    newTour(3);
    navigator().last();
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::No};
    window->mnu_file(0)->trigger();
    EXPECT_EQ(navigator().current(), nullptr);
    expectEverythingAgrees();
    window->mnu_dia(11)->trigger();
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(navigator().position(), 1) << "the second new slide went before the first";
    expectEverythingAgrees();
}

}  // namespace
