#include <functional>

#include "model/ModelFixture.h"
#include "model/SlideEdits.h"

namespace {

using Click = SlideExtras::Click;

SlideExtras clicked(QPoint at, SlideExtras::Button button = SlideExtras::Button::Left) {
    SlideExtras extras;
    extras.setClick(Click{at, button});
    return extras;
}

// A click and a record of a kind only a later program knows.
SlideExtras rich() {
    SlideExtras extras = clicked({-40, 7000}, SlideExtras::Button::Right);
    extras.addOtherRecord({0x0203, QByteArray("\x00\x01\xFF", 3)});
    return extras;
}

class SlideExtrasTest : public ModelFixture {
  protected:
    // Slide "a" shows an image and a cursor, "b" is a plain colour slide; both hold
    // `rich()`; the tour is as read.
    void SetUp() override {
        build.slide(addCapture("a", "100", "7")).setExtras(rich());
        Slide* plain = build.addSlide("b");
        build.slide(plain).Init();
        build.slide(plain).setExtras(rich());
        build.markBuilt();
    }
    const Slide& at(int position) const { return *tour.slides()->Item(position); }
    QUndoStack& undo() { return *tour.undoStack(); }
};

// Every way a slide is made from another takes what it keeps; undoing and redoing the
// command brings back the same slide with it.
TEST_F(SlideExtrasTest, CopiesAndDuplicatesCarryTheExtras) {
    struct Case {
        const char* name;
        std::function<SlideEdits::Command(Tour&)> make;
        int position;  // of the new slide
    };
    const Case cases[] = {
        {"copy of an image slide", [](Tour& t) { return SlideEdits::copySlide(t, "a", ""); }, 3},
        {"copy of a colour slide", [](Tour& t) { return SlideEdits::copySlide(t, "b", "a"); }, 1},
        {"duplicate of an image slide", [](Tour& t) { return SlideEdits::duplicateSlide(t, "a"); },
         2},
        {"duplicate of a colour slide", [](Tour& t) { return SlideEdits::duplicateSlide(t, "b"); },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tour.run(c.make(tour));
        ASSERT_EQ(tour.slides()->Count(), 3);
        const Slide& made = at(c.position);
        EXPECT_NE(made.key(), "a");
        EXPECT_NE(made.key(), "b");
        EXPECT_EQ(made.extras(), rich());
        undo().undo();
        ASSERT_EQ(tour.slides()->Count(), 2);
        undo().redo();
        EXPECT_EQ(at(c.position).extras(), rich());
        undo().undo();
    }
}

TEST_F(SlideExtrasTest, ADeletedSlideComesBackWithItsExtras) {
    tour.run(SlideEdits::deleteSlide(tour, "a"));
    undo().undo();
    EXPECT_EQ(at(1).key(), "a");
    EXPECT_EQ(at(1).extras(), rich());
}

// The click is set, changed and forgotten as one step each, leaving the rest as it was.
TEST_F(SlideExtrasTest, SettingTheClickIsUndoneStepByStep) {
    tour.run(SlideEdits::setClick(tour, "a", Click{{3, 4}, SlideExtras::Button::Left}));
    tour.run(SlideEdits::setClick(tour, "a", std::nullopt));
    EXPECT_FALSE(at(1).extras().click());
    EXPECT_EQ(at(1).extras().otherRecords(), rich().otherRecords());
    EXPECT_TRUE(tour.dirty());

    undo().undo();
    EXPECT_EQ(at(1).extras().click(), (Click{{3, 4}, SlideExtras::Button::Left}));
    undo().undo();
    EXPECT_EQ(at(1).extras(), rich());
    EXPECT_FALSE(tour.dirty());
    EXPECT_EQ(at(2).extras(), rich());
}

TEST_F(SlideExtrasTest, SettingAllTheExtrasIsOneStep) {
    tour.run(SlideEdits::setExtras(tour, "b", SlideExtras()));
    EXPECT_TRUE(at(2).extras().isEmpty());
    undo().undo();
    EXPECT_EQ(at(2).extras(), rich());
    undo().redo();
    EXPECT_TRUE(at(2).extras().isEmpty());
}

// Data of a later program is kept whole: its click cannot be changed apart from the rest,
// and refusing leaves it and the undo stack as they were. Replacing it all is allowed.
TEST_F(SlideExtrasTest, ALaterProgramsBlockIsNotEditedPiecemeal) {
    const SlideExtras newer = SlideExtras::keptNewer(QByteArray::fromHex("02000000ffff"));
    build.slide(&at(1)).setExtras(newer);
    EXPECT_THROW(tour.run(SlideEdits::setClick(tour, "a", Click{})), PeloramaError);
    EXPECT_EQ(at(1).extras(), newer);
    EXPECT_EQ(undo().count(), 0);

    tour.run(SlideEdits::setExtras(tour, "a", clicked({1, 2})));
    EXPECT_EQ(at(1).extras(), clicked({1, 2}));
    undo().undo();
    EXPECT_EQ(at(1).extras(), newer);
}

}  // namespace
