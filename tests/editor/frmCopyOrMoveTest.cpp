#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <optional>

#include "editor/SlideCopyActions.h"
#include "editor/frmCopyOrMove.h"
#include "model/ModelFixture.h"

namespace {

QSlider* slider(const QDialog& dialog) {
    return dialog.findChild<QSlider*>(QStringLiteral("Slider1"));
}
QSpinBox* spinBox(const QDialog& dialog) {
    return dialog.findChild<QSpinBox*>(QStringLiteral("UpDown1"));
}
QCheckBox* checkLast(const QDialog& dialog) {
    return dialog.findChild<QCheckBox*>(QStringLiteral("CheckLast"));
}
QString info(const QDialog& dialog) {
    return dialog.findChild<QLabel*>(QStringLiteral("LabelInfo"))->text();
}
void click(const QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

TEST(frmCopyOrMoveTest, OpensOnTheSlidersRangeAndValueWithNoSpaceBeforeTheNumber) {
    frmCopyOrMove dialog(1, 5, 3, 5);
    EXPECT_EQ(slider(dialog)->minimum(), 1);
    EXPECT_EQ(slider(dialog)->maximum(), 5);
    EXPECT_EQ(slider(dialog)->value(), 3);
    EXPECT_EQ(info(dialog), QStringLiteral("La diapositive sera insérée avant la n°3"));
    EXPECT_EQ(checkLast(dialog)->text(), QStringLiteral("En dernier"));
    EXPECT_FALSE(checkLast(dialog)->isChecked());
    EXPECT_TRUE(dialog.tag().isEmpty());
}

TEST(frmCopyOrMoveTest, MovingTheSliderFollowsWithTheStripAndTheLabel) {
    frmCopyOrMove dialog(1, 12, 2, 12);
    QSignalSpy scrolled(&dialog, &frmCopyOrMove::EnsureThumbVisible);
    slider(dialog)->setFocus();
    QTest::keyClick(slider(dialog), Qt::Key_Right);
    slider(dialog)->setValue(11);
    ASSERT_EQ(scrolled.size(), 2);
    EXPECT_EQ(scrolled[0][0].toInt(), 3);
    EXPECT_EQ(scrolled[1][0].toInt(), 11);
    EXPECT_EQ(info(dialog), QStringLiteral("La diapositive sera insérée avant la n°11"));
    EXPECT_EQ(dialog.position(), 11);
}

// With a thousand slides a pixel of the slider is several slides: the spin box beside it
// reaches each one, and the two always show the same position.
TEST(frmCopyOrMoveTest, TheSpinBoxReachesEveryPositionInStepWithTheSlider) {
    frmCopyOrMove dialog(1, 1000, 5, 1000);
    dialog.show();
    QSpinBox* spin = spinBox(dialog);
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 1000);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_LE(std::abs(spin->geometry().center().y() - slider(dialog)->geometry().center().y()), 3)
        << "beside the slider";

    QSignalSpy scrolled(&dialog, &frmCopyOrMove::EnsureThumbVisible);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("731"));
    EXPECT_EQ(slider(dialog)->value(), 731);
    ASSERT_FALSE(scrolled.isEmpty());
    EXPECT_EQ(scrolled.last()[0].toInt(), 731);
    EXPECT_EQ(info(dialog), QStringLiteral("La diapositive sera insérée avant la n°731"));

    slider(dialog)->setValue(12);
    EXPECT_EQ(spin->value(), 12);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("999"));
    QTest::keyClick(spin, Qt::Key_Return);  // Enter in the field is the dialog's OK
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.position(), 999);
}

TEST(frmCopyOrMoveTest, EnDernierDisablesTheSliderAndShowsTheLastSlideUncheckingRestores) {
    frmCopyOrMove dialog(1, 7, 4, 7);
    QSignalSpy scrolled(&dialog, &frmCopyOrMove::EnsureThumbVisible);
    checkLast(dialog)->click();
    EXPECT_TRUE(dialog.atEnd());
    EXPECT_FALSE(slider(dialog)->isEnabled());
    EXPECT_FALSE(spinBox(dialog)->isEnabled());
    EXPECT_EQ(info(dialog), QStringLiteral("La diapositive sera insérée en dernier"));
    ASSERT_EQ(scrolled.size(), 1);
    EXPECT_EQ(scrolled[0][0].toInt(), 7);

    checkLast(dialog)->click();
    EXPECT_FALSE(dialog.atEnd());
    EXPECT_TRUE(slider(dialog)->isEnabled());
    EXPECT_TRUE(spinBox(dialog)->isEnabled());
    EXPECT_EQ(info(dialog), QStringLiteral("La diapositive sera insérée avant la n°4"));
}

TEST(frmCopyOrMoveTest, AnswersLeaveTheirTagAndHideTheDialog) {
    const struct {
        const char* name;
        std::function<void(frmCopyOrMove&)> answer;
        const char* tag;
    } cases[] = {
        {"Ok", [](frmCopyOrMove& d) { click(d, "CmdOk"); }, "1"},
        {"Enter", [](frmCopyOrMove& d) { QTest::keyClick(&d, Qt::Key_Return); }, "1"},
        {"Annuler", [](frmCopyOrMove& d) { click(d, "CmdAnnul"); }, "0"},
        {"Esc", [](frmCopyOrMove& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "0"},
        {"close box", [](frmCopyOrMove& d) { d.close(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmCopyOrMove dialog(1, 3, 2, 3);
        dialog.show();
        c.answer(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.tag(), QString::fromLatin1(c.tag));
        EXPECT_EQ(dialog.confirmed(), QString::fromLatin1(c.tag) == QStringLiteral("1"));
    }
}

TEST(frmCopyOrMoveTest, HidingEndsTheModalLoopWithTheAnswerStillReadable) {
    QWidget owner;
    frmCopyOrMove dialog(1, 4, 1, 4, &owner);
    QTimer::singleShot(0, &dialog, [&] {
        slider(dialog)->setValue(3);
        click(dialog, "CmdOk");
    });
    dialog.exec();
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.position(), 3);
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.parentWidget(), &owner);
}

constexpr auto Copy = SlideCopyActions::SlideAction::Copy;
constexpr auto Move = SlideCopyActions::SlideAction::Move;

// What the author does in the dialog, as the commands' tests script it.
struct Author {
    std::optional<int> moveTo;
    bool last = false;
    const char* button = "CmdOk";
};

class SlideCommandsTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        for (const char* key : {"a", "b", "c", "d"})
            addCapture(QString::fromLatin1(key), QStringLiteral("img-") + QLatin1String(key),
                       QStringLiteral("cur"));
        build.markBuilt();
    }

    // Runs the command with the dialog answered by `author`.
    bool run(SlideCopyActions::SlideAction action, const QString& currentKey, Author author) {
        Slide* current = tour.slides()->Item(currentKey);
        const SlideCopyActions::SliderState state{1, tour.slides()->Count(),
                                                  tour.slides()->SlidePos(current)};
        SlideCopyActions commands(
            tour, [this](int p) { scrolledTo << p; },
            [&](QDialog& dialog) {
                opened = true;
                caption = dialog.windowTitle();
                placedAt = dialog.frameGeometry();
                owner = dialog.parentWidget();
                if (author.moveTo) slider(dialog)->setValue(*author.moveTo);
                if (author.last) checkLast(dialog)->click();
                click(dialog, author.button);
            });
        auto command = action == SlideCopyActions::SlideAction::Copy
                           ? commands.CopySlide(&mainWindow, current, state)
                           : commands.MoveSlide(&mainWindow, current, state);
        if (!command) return false;
        tour.run(std::move(command));
        return true;
    }

    QMainWindow mainWindow;
    bool opened = false;
    QString caption;
    QRect placedAt;
    QWidget* owner = nullptr;
    QList<int> scrolledTo;
};

TEST_F(SlideCommandsTest, CopyDialogIsCaptionedCentredOwnedAndFollowedByTheStrip) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A window in the middle of the screen, then one that fills it (maximised): the
    // dialog opens over its middle, not in a corner.
    for (const QRect& window :
         {QRect(screen.center() - QPoint(300, 200), QSize(600, 400)), screen}) {
        mainWindow.setGeometry(window);
        run(Copy, "b", {3, true, "CmdAnnul"});
        EXPECT_LE((placedAt.center() - mainWindow.frameGeometry().center()).manhattanLength(), 2)
            << "dialog at " << placedAt.x() << "," << placedAt.y();
    }
    EXPECT_EQ(caption, QStringLiteral("Copier la diapositive"));
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_EQ(scrolledTo, (QList<int>{3, 4, 3, 4}));

    run(Move, "b", {std::nullopt, false, "CmdAnnul"});
    EXPECT_EQ(caption, QStringLiteral("Déplacer la diapositive"));
}

struct SlideCommandCase {
    const char* name;
    SlideCopyActions::SlideAction action;
    const char* current;
    Author author;
    QStringList order;  // "new" stands for the copy
    bool changes;
};

class SlideCommandCasesTest : public SlideCommandsTest,
                              public ::testing::WithParamInterface<SlideCommandCase> {};

TEST_P(SlideCommandCasesTest, PutsTheSlideWhereTheAuthorChose) {
    const SlideCommandCase c = GetParam();
    QSignalSpy moved(tour.slides(), &Slides::SlideMoved);
    QSignalSpy copied(tour.slides(), &Slides::SlideCopied);
    const bool changed = run(c.action, QString::fromLatin1(c.current), c.author);

    QStringList keys = order();
    for (QString& key : keys)
        if (key.size() > 1) key = QStringLiteral("new");
    EXPECT_EQ(keys, c.order);
    expectLinksConsistent();
    EXPECT_EQ(changed, c.changes);
    EXPECT_EQ(tour.dirty(), c.changes);
    EXPECT_EQ(copied.size() + moved.size(), c.changes ? 1 : 0);
}

const QStringList Unchanged{"a", "b", "c", "d"};

// The current slide opens the dialog at its own position; Author says what is done there.
// clang-format off
const SlideCommandCase slideCommandCases[] = {
    {"CopyAtEnd",                  Copy, "b", {2, true},  {"a", "b", "c", "d", "new"}, true},
    {"CopyBeforeFourth",           Copy, "b", {4},        {"a", "b", "c", "new", "d"}, true},
    {"CopyConfirmedAtOnce",        Copy, "b", {},         {"a", "new", "b", "c", "d"}, true},
    {"MoveDownEndsBeforeTarget",   Move, "a", {4},        {"b", "c", "a", "d"},        true},
    {"MoveUpTakesTargetsPlace",    Move, "d", {2},        {"a", "d", "b", "c"},        true},
    {"MoveAtEnd",                  Move, "b", {1, true},  {"a", "c", "d", "b"},        true},
    {"MoveOntoItselfDoesNothing",  Move, "c", {},         Unchanged,                   false},
    {"CancelledCopy",              Copy, "b", {4, false, "CmdAnnul"},   Unchanged,     false},
    {"CancelledMoveAtEnd",         Move, "a", {{}, true, "CmdAnnul"},   Unchanged,     false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, SlideCommandCasesTest, ::testing::ValuesIn(slideCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideCommandsTest, CopyTakesReferencesOnTheImagesItShows) {
    run(Copy, "c", {std::nullopt, true});
    Slide* copy = tour.slides()->Item(5);
    EXPECT_EQ(copy->bkImageRef(), QStringLiteral("img-c"));
    ASSERT_TRUE(copy->hasCursor());
    EXPECT_EQ(tour.Bkgds()->Item(QStringLiteral("img-c")).refCount(), 2);
    EXPECT_EQ(tour.CursorImages()->Item(QStringLiteral("cur"))->refCount(), 5);
}

TEST_F(SlideCommandsTest, ClosingTheDialogCountsAsCancel) {
    Slide* current = tour.slides()->Item(2);
    SlideCopyActions commands(tour, {}, [](QDialog& dialog) {
        slider(dialog)->setValue(4);
        dialog.close();
    });
    EXPECT_FALSE(commands.MoveSlide(&mainWindow, current, {1, 4, 2}));
    EXPECT_EQ(order(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_FALSE(tour.dirty());
}

}  // namespace
