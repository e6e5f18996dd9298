#include <QSignalSpy>

#include "model/ModelFixture.h"
#include "model/SlideEdits.h"

namespace {

using SlideTest = ModelFixture;
using Pair = std::pair<bool, bool>;

QList<Pair> pairs(const QSignalSpy& spy) {
    QList<Pair> result;
    for (const auto& args : spy) result << Pair{args[0].toBool(), args[1].toBool()};
    return result;
}

TEST_F(SlideTest, ANewSlideTakesItsToursDefaults) {
    build.setRtfDefEmptyText("{\\rtf1 }");
    build.setBkColor(0x102030);
    tour.run(SlideEdits::newSlide(tour, QString()));
    const Slide* s = tour.slides()->Item(1);
    EXPECT_EQ(s->myBalloon()->color(), tour.BalloonColor());
    EXPECT_EQ(s->myBalloon()->rtfText(), "{\\rtf1 }");
    EXPECT_EQ(s->myNote()->color(), tour.NoteColor());
    EXPECT_EQ(s->myNote()->rtfText(), "{\\rtf1 }");
    EXPECT_EQ(s->bkColor(), 0x102030);
    EXPECT_TRUE(s->bkImageRef().isEmpty());
    EXPECT_FALSE(s->hasCursor());
    EXPECT_FALSE(s->Masked());
    EXPECT_FALSE(s->myBalloon()->visible());
}

TEST_F(SlideTest, RecordsRelayWhatMustBeRedrawn) {
    Slide* s = build.addSlide("k");
    build.slide(s).Init();
    build.slide(s).setMyCursor(std::make_unique<Cursor>());
    QSignalSpy changed(s, &Slide::SlideChanged);
    QSignalSpy moved(s->myBalloon(), &Balloon::PositionChanged);

    build.balloon(s).setX(5);
    build.balloon(s).setY(7);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0][0].toInt(), 5);
    EXPECT_EQ(moved[0][1].toInt(), 0);
    EXPECT_EQ(moved[1][1].toInt(), 7);
    build.note(s).setRtfText("x");
    build.note(s).setNoteHeight(40);
    build.cursor(s).setXHot(3);  // nothing
    build.cursor(s).setVisible(true);
    build.slide(s).setBkImageRef("img");
    build.slide(s).setHasCursor(true);  // nothing
    EXPECT_EQ(pairs(changed), (QList<Pair>{{false, true},
                                           {false, true},
                                           {false, false},
                                           {false, true},
                                           {false, true},
                                           {true, true}}));
}

TEST_F(SlideTest, ReplacedRecordsNoLongerReachTheSlide) {
    Slide* s = build.addSlide("k");
    auto old = std::make_unique<Balloon>();
    Balloon* oldBalloon = old.get();
    build.slide(s).setMyBalloon(std::move(old));
    build.slide(s).setMyBalloon(std::make_unique<Balloon>());
    EXPECT_NE(s->myBalloon(), oldBalloon);
    QSignalSpy changed(s, &Slide::SlideChanged);
    build.balloon(s).setColor(1);
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(SlideTest, CaptureWithoutCursorLeavesNoCursor) {
    Slide* s = build.addSlide("k");
    QSignalSpy changed(s, &Slide::SlideChanged);
    build.slide(s).CreateFromCapture("k", nullptr);
    EXPECT_FALSE(s->hasCursor());
    EXPECT_EQ(s->myCursor(), nullptr);
    EXPECT_EQ(s->bkImageRef(), "k");
    EXPECT_EQ(pairs(changed), QList<Pair>{Pair(true, true)});
}

}  // namespace
