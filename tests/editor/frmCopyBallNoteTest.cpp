#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <optional>

#include "common/TestMessageBoxes.h"
#include "editor/SlideCopyActions.h"
#include "editor/frmCopyBallNote.h"
#include "model/ModelFixture.h"
#include "model/SlideEdits.h"
#include "model/TourBuilder.h"

namespace {

QSlider* slider(const QDialog& dialog) {
    return dialog.findChild<QSlider*>(QStringLiteral("Slider1"));
}
QString info(const QDialog& dialog) {
    return dialog.findChild<QLabel*>(QStringLiteral("LblInfo"))->text();
}
void click(const QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

TEST(frmCopyBallNoteTest, OpensOnTheSlidersRangeAndValueWithASpaceBeforeTheNumber) {
    frmCopyBallNote dialog(1, 6, 3);
    EXPECT_EQ(slider(dialog)->minimum(), 1);
    EXPECT_EQ(slider(dialog)->maximum(), 6);
    EXPECT_EQ(dialog.position(), 3);
    EXPECT_EQ(info(dialog), QStringLiteral("La copie se fera vers la vue n° 3"));
}

TEST(frmCopyBallNoteTest, MovingTheSliderFollowsWithTheStripAndTheLabel) {
    frmCopyBallNote dialog(1, 6, 3);
    QSignalSpy scrolled(&dialog, &frmCopyBallNote::EnsureThumbVisible);
    QTest::keyClick(slider(dialog), Qt::Key_Left);
    slider(dialog)->setValue(6);
    ASSERT_EQ(scrolled.size(), 2);
    EXPECT_EQ(scrolled[0][0].toInt(), 2);
    EXPECT_EQ(scrolled[1][0].toInt(), 6);
    EXPECT_EQ(info(dialog), QStringLiteral("La copie se fera vers la vue n° 6"));
}

TEST(frmCopyBallNoteTest, AnswersLeaveTheirTagAndHideTheDialog) {
    const struct {
        const char* name;
        std::function<void(frmCopyBallNote&)> answer;
        const char* tag;
    } cases[] = {
        {"OK", [](frmCopyBallNote& d) { click(d, "OKButton"); }, "1"},
        {"Enter", [](frmCopyBallNote& d) { QTest::keyClick(&d, Qt::Key_Return); }, "1"},
        {"Annuler", [](frmCopyBallNote& d) { click(d, "CancelButton"); }, "0"},
        {"Esc", [](frmCopyBallNote& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "0"},
        {"close box", [](frmCopyBallNote& d) { d.close(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmCopyBallNote dialog(1, 3, 2);
        dialog.show();
        c.answer(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.tag(), QString::fromLatin1(c.tag));
        EXPECT_EQ(dialog.confirmed(), QString::fromLatin1(c.tag) == QStringLiteral("1"));
    }
}

// Slides a, b, c; a and b show cursor image "shared", c shows "own".
class AnnotationCommandsTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        addCapture("a", "img-a", "shared");
        addCapture("b", "img-b", "shared");
        addCapture("c", "img-c", "own");
        build.markBuilt();
    }

    Slide* slide(const char* key) const { return tour.slides()->Item(QString::fromLatin1(key)); }

    // A command runner whose dialog the author answers by choosing `target` (or not
    // moving the slider) and pressing `button`.
    SlideCopyActions commands(std::optional<int> target, const char* button = "OKButton") {
        return SlideCopyActions(
            tour, [this](int p) { scrolledTo << p; },
            [=, this](QDialog& dialog) {
                ++opened;
                caption = dialog.windowTitle();
                owner = dialog.parentWidget();
                openedAt = slider(dialog)->value();
                if (target) slider(dialog)->setValue(*target);
                click(dialog, button);
            });
    }

    // Runs what the command gave; false when it gave nothing to do.
    bool apply(SlideCopyActions::Command command) {
        if (!command) return false;
        tour.run(std::move(command));
        return true;
    }

    SlideCopyActions::SliderState sliderOn(const char* key) const {
        return {1, tour.slides()->Count(), tour.slides()->SlidePos(slide(key))};
    }

    qint16 cursorRefs(const char* key) const {
        const cursorImage* image = tour.CursorImages()->Item(QString::fromLatin1(key));
        return image ? image->refCount() : 0;
    }

    void fillBalloon(const Slide* s) {
        auto b = build.balloon(s);
        b.setArrowPos(Balloon::NorthEast);
        b.setArrowSize(Balloon::Large);
        b.setBalHeight(91);
        b.setBalWidth(222);
        b.setColor(0x123456);
        b.setRtfText(QStringLiteral("{\\rtf1 bulle}"));
        b.setVisible(true);
        b.setX(33);
        b.setY(44);
    }

    void fillNote(const Slide* s) {
        auto n = build.note(s);
        n.setNoteHeight(61);
        n.setNoteWidth(171);
        n.setColor(0x654321);
        n.setRtfText(QStringLiteral("{\\rtf1 note}"));
        n.setVisible(true);
        n.setX(5);
        n.setY(6);
    }

    QWidget viewer;
    int opened = 0;
    int openedAt = 0;
    QString caption;
    QWidget* owner = nullptr;
    QList<int> scrolledTo;
};

TEST_F(AnnotationCommandsTest, BalloonGoesToTheChosenSlideWithAllItsFields) {
    fillBalloon(slide("a"));
    QSignalSpy changed(slide("c"), &Slide::SlideChanged);
    EXPECT_TRUE(apply(commands(3).CopyBalloon(&viewer, slide("a"), sliderOn("a"))));

    EXPECT_EQ(caption, QStringLiteral("Copier la bulle vers ..."));
    EXPECT_EQ(owner, &viewer);
    EXPECT_EQ(openedAt, 1);
    EXPECT_EQ(scrolledTo, QList<int>{3});
    const Balloon& to = *slide("c")->myBalloon();
    EXPECT_EQ(to.ArrowPos(), Balloon::NorthEast);
    EXPECT_EQ(to.ArrowSize(), Balloon::Large);
    EXPECT_EQ(to.BalHeight(), 91);
    EXPECT_EQ(to.BalWidth(), 222);
    EXPECT_EQ(to.color(), 0x123456);
    EXPECT_EQ(to.rtfText(), QStringLiteral("{\\rtf1 bulle}"));
    EXPECT_TRUE(to.visible());
    EXPECT_EQ(to.x(), 33);
    EXPECT_EQ(to.y(), 44);
    EXPECT_TRUE(tour.dirty());
    // The target's thumbnail hears of it.
    EXPECT_FALSE(changed.isEmpty());
    // The note and the slide in between stay as they were.
    EXPECT_FALSE(slide("c")->myNote()->visible());
    EXPECT_FALSE(slide("b")->myBalloon()->visible());
}

TEST_F(AnnotationCommandsTest, NoteGoesToTheChosenSlideWithAllItsFields) {
    fillNote(slide("c"));
    EXPECT_TRUE(apply(commands(1).CopyNote(&viewer, slide("c"), sliderOn("c"))));

    EXPECT_EQ(caption, QStringLiteral("Copier la note vers ..."));
    const Note& to = *slide("a")->myNote();
    EXPECT_EQ(to.noteHeight(), 61);
    EXPECT_EQ(to.noteWidth(), 171);
    EXPECT_EQ(to.color(), 0x654321);
    EXPECT_EQ(to.rtfText(), QStringLiteral("{\\rtf1 note}"));
    EXPECT_TRUE(to.visible());
    EXPECT_EQ(to.x(), 5);
    EXPECT_EQ(to.y(), 6);
    EXPECT_FALSE(slide("a")->myBalloon()->visible());
    EXPECT_TRUE(tour.dirty());
}

TEST_F(AnnotationCommandsTest, CurrentSlideAsTargetOrCancelChangesNothingAndSaysNothing) {
    fillBalloon(slide("b"));
    fillNote(slide("b"));
    const struct {
        const char* name;
        std::optional<int> target;
        const char* button;
    } cases[] = {{"confirmed at once", std::nullopt, "OKButton"}, {"cancelled", 3, "CancelButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            apply(commands(c.target, c.button).CopyBalloon(&viewer, slide("b"), sliderOn("b"))));
        EXPECT_FALSE(
            apply(commands(c.target, c.button).CopyNote(&viewer, slide("b"), sliderOn("b"))));
        EXPECT_FALSE(
            apply(commands(c.target, c.button).CopyCursor(&viewer, slide("b"), sliderOn("b"))));
    }
    EXPECT_EQ(opened, 6);
    for (const char* key : {"a", "c"}) {
        EXPECT_FALSE(slide(key)->myBalloon()->visible());
        EXPECT_FALSE(slide(key)->myNote()->visible());
    }
    EXPECT_EQ(cursorRefs("shared"), 2);
    EXPECT_EQ(cursorRefs("own"), 1);
    EXPECT_FALSE(tour.dirty());
}

TEST_F(AnnotationCommandsTest, TourOfOneSlideRefusesBalloonAndNoteCopies) {
    tour.run(SlideEdits::deleteSlide(tour, QStringLiteral("b")));
    tour.run(SlideEdits::deleteSlide(tour, QStringLiteral("c")));
    build.markBuilt();
    const struct {
        bool balloon;
        const char* message;
    } cases[] = {{true, "Copie de bulle impossible : une seule vue dans le tour."},
                 {false, "Copie de note impossible : une seule vue dans le tour."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
        SlideCopyActions copy = commands(1);
        EXPECT_FALSE(apply(c.balloon ? copy.CopyBalloon(&viewer, slide("a"), {1, 1, 1})
                                     : copy.CopyNote(&viewer, slide("a"), {1, 1, 1})));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Pelorama"));
        EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Exclamation);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(tour.dirty());
}

TEST_F(AnnotationCommandsTest, CursorCopyReleasesTheTargetsOldImageAndTakesTheCopiedOne) {
    auto from = build.cursor(slide("a"));
    from.setVisible(true);
    from.setX(120);
    from.setY(130);
    from.setXHot(7);
    from.setYHot(8);
    EXPECT_TRUE(apply(commands(3).CopyCursor(&viewer, slide("a"), sliderOn("a"))));

    EXPECT_EQ(caption, QStringLiteral("Copier le curseur vers ..."));
    EXPECT_EQ(owner, &viewer);
    // "own" was used by c alone: it leaves the store.
    EXPECT_EQ(tour.CursorImages()->Item(QStringLiteral("own")), nullptr);
    EXPECT_EQ(cursorRefs("shared"), 3);
    const Slide* target = slide("c");
    ASSERT_TRUE(target->hasCursor());
    const Cursor& to = *target->myCursor();
    EXPECT_EQ(to.cursorKey(), QStringLiteral("shared"));
    EXPECT_TRUE(to.visible());
    EXPECT_EQ(to.x(), 120);
    EXPECT_EQ(to.y(), 130);
    EXPECT_EQ(to.xHot(), 7);
    EXPECT_EQ(to.yHot(), 8);
    EXPECT_TRUE(tour.dirty());
}

TEST_F(AnnotationCommandsTest, CursorCopyOntoASharedImageKeepsItForItsOtherSlide) {
    EXPECT_TRUE(apply(commands(2).CopyCursor(&viewer, slide("c"), sliderOn("c"))));
    EXPECT_EQ(cursorRefs("shared"), 1);  // still held by a
    EXPECT_EQ(cursorRefs("own"), 2);
    EXPECT_EQ(slide("b")->myCursor()->cursorKey(), QStringLiteral("own"));
    EXPECT_EQ(slide("a")->myCursor()->cursorKey(), QStringLiteral("shared"));
}

TEST_F(AnnotationCommandsTest, CursorCopyBetweenSlidesShowingTheSameImageKeepsItsCount) {
    build.cursor(slide("a")).setX(99);
    EXPECT_TRUE(apply(commands(2).CopyCursor(&viewer, slide("a"), sliderOn("a"))));
    EXPECT_EQ(cursorRefs("shared"), 2);
    EXPECT_EQ(slide("b")->myCursor()->x(), 99);
}

TEST_F(AnnotationCommandsTest, CursorCopyGivesASlideWithoutCursorItsOwn) {
    Slide* bare = build.addSlide(QStringLiteral("bare"));
    build.slide(bare).Init();
    ASSERT_FALSE(bare->hasCursor());
    EXPECT_TRUE(apply(commands(4).CopyCursor(&viewer, slide("c"), sliderOn("c"))));
    ASSERT_TRUE(bare->hasCursor());
    ASSERT_NE(bare->myCursor(), nullptr);
    EXPECT_NE(bare->myCursor(), slide("c")->myCursor());
    EXPECT_EQ(bare->myCursor()->cursorKey(), QStringLiteral("own"));
    EXPECT_EQ(bare->myCursor()->x(), 10);
    EXPECT_EQ(cursorRefs("own"), 2);

    // Removing the slide later gives the reference back.
    tour.run(SlideEdits::deleteSlide(tour, QStringLiteral("bare")));
    EXPECT_EQ(cursorRefs("own"), 1);
}

TEST_F(AnnotationCommandsTest, SlideWithoutCursorHasNoCursorToCopy) {
    Slide* bare = build.addSlide(QStringLiteral("bare"));
    build.slide(bare).Init();
    EXPECT_FALSE(apply(commands(1).CopyCursor(&viewer, bare, sliderOn("bare"))));
    EXPECT_EQ(cursorRefs("shared"), 2);
    EXPECT_EQ(slide("a")->myCursor()->cursorKey(), QStringLiteral("shared"));
    EXPECT_FALSE(tour.dirty());
}

}  // namespace
