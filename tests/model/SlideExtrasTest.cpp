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

using Link = SlideExtras::Link;
using Highlight = SlideExtras::Highlight;
using HiddenArea = SlideExtras::HiddenArea;

Link linkOn(const QRect& area, Link::Target target = Link::Target::NextSlide) {
    Link link;
    link.area = area;
    link.target = target;
    return link;
}

// What the author cannot make is refused before anything changes.
TEST_F(SlideExtrasTest, EditsThatMakeNoSenseAreRefused) {
    const struct {
        const char* name;
        std::function<SlideEdits::Command(Tour&)> make;
    } cases[] = {
        {"javascript",
         [](Tour& t) {
             return SlideEdits::addLink(
                 t, "a", Link{{0, 0, 9, 9}, Link::Target::Web, {}, "javascript:alert(1)", false});
         }},
        {"file",
         [](Tour& t) {
             return SlideEdits::addLink(
                 t, "a", Link{{0, 0, 9, 9}, Link::Target::Web, {}, "file:///etc/passwd", false});
         }},
        {"no host",
         [](Tour& t) {
             return SlideEdits::addLink(
                 t, "a", Link{{0, 0, 9, 9}, Link::Target::Web, {}, "https://", false});
         }},
        {"a link without area",
         [](Tour& t) {
             return SlideEdits::addLink(t, "a", linkOn({4, 4, 0, 9}));
         }},
        {"a link to no slide",
         [](Tour& t) {
             return SlideEdits::addLink(t, "a", linkOn({0, 0, 9, 9}, Link::Target::Slide));
         }},
        {"an empty highlight",
         [](Tour& t) {
             return SlideEdits::addHighlight(t, "a", Highlight{{4, 4, 9, 0}});
         }},
        {"blocks of one pixel",
         [](Tour& t) {
             return SlideEdits::addHiddenArea(t, "a", HiddenArea{{4, 4, 9, 9}, 1});
         }},
        {"no such link", [](Tour& t) { return SlideEdits::removeLink(t, "a", 0); }},
        {"no such highlight",
         [](Tour& t) {
             return SlideEdits::changeHighlight(t, "a", -1, Highlight{{4, 4, 9, 9}});
         }},
        {"0.4 s", [](Tour& t) { return SlideEdits::setDisplayTime(t, "a", 400); }},
        {"10 min 1 s", [](Tour& t) { return SlideEdits::setDisplayTime(t, "a", 601000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(tour.run(c.make(tour)), PeloramaError);
        EXPECT_EQ(at(1).extras(), rich());
        EXPECT_EQ(undo().count(), 0);
    }
    for (const char* allowed :
         {"http://exemple.fr", "HTTPS://exemple.fr/a?b=c#d", "mailto:aide@exemple.fr"}) {
        SCOPED_TRACE(allowed);
        tour.run(SlideEdits::addLink(tour, "a",
                                     Link{{0, 0, 9, 9}, Link::Target::Web, {}, allowed, false}));
        EXPECT_EQ(at(1).extras().links().last().url, allowed);
    }
}

// One drag is one step; a change of the highlights or hidden areas redraws the
// background, a change of the links only the controls.
TEST_F(SlideExtrasTest, ADragIsOneStepAndRedrawsWhatItChanges) {
    tour.run(SlideEdits::addLink(tour, "b", linkOn({0, 0, 10, 10})));
    tour.run(SlideEdits::addHiddenArea(tour, "b", HiddenArea{{0, 0, 10, 10}}));
    const int before = undo().count();
    QList<bool> backgrounds;
    QObject::connect(&at(2), &Slide::SlideChanged,
                     [&](bool background, bool) { backgrounds << background; });
    for (int x = 1; x <= 5; ++x)
        tour.run(SlideEdits::changeLink(tour, "b", 0, linkOn({x, 0, 10, 10}), 77));
    for (int x = 1; x <= 5; ++x)
        tour.run(SlideEdits::changeHiddenArea(tour, "b", 0, HiddenArea{{x, x, 10, 10}}, 78));
    EXPECT_EQ(undo().count(), before + 2);
    EXPECT_EQ(backgrounds,
              (QList<bool>{false, false, false, false, false, true, true, true, true, true}));
    undo().undo();
    EXPECT_EQ(at(2).extras().hiddenAreas()[0].area, QRect(0, 0, 10, 10));
    EXPECT_EQ(at(2).extras().links()[0].area, QRect(5, 0, 10, 10));
    undo().undo();
    EXPECT_EQ(at(2).extras().links()[0].area, QRect(0, 0, 10, 10));
}

}  // namespace
