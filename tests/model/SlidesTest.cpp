#include <QSignalSpy>

#include "model/ModelFixture.h"
#include "model/SlideEdits.h"

namespace {

using SlidesTest = ModelFixture;

TEST_F(SlidesTest, AddLinksAtTheEndAndBeforeAKey) {
    Slides* list = tour.slides();
    QSignalSpy added(list, &Slides::SlideAdded);
    Slide* a = build.addSlide("a");
    EXPECT_EQ(a->PrevSlide(), nullptr);
    EXPECT_EQ(a->nextSlide(), nullptr);
    build.addSlide("c");
    build.addSlide("b", "c");
    build.addSlide("first", "a");
    EXPECT_EQ(order(), (QStringList{"first", "a", "b", "c"}));
    expectLinksConsistent();
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added[2][1].toString(), "c");
    EXPECT_EQ(added[1][1].toString(), "");
}

TEST_F(SlidesTest, AddRefusesDuplicateAndUnknownKeysAndChangesNothing) {
    Slides* list = tour.slides();
    build.addSlide("a");
    QSignalSpy added(list, &Slides::SlideAdded);
    try {
        build.addSlide("a");
        ADD_FAILURE() << "a taken key was accepted";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::KeyAlreadyExists);
    }
    EXPECT_THROW(build.addSlide("b", "missing"), PeloramaError);
    EXPECT_EQ(order(), QStringList{"a"});
    EXPECT_EQ(added.size(), 0);
    expectLinksConsistent();
}

struct MoveCase {
    const char* name;
    const char* moved;
    const char* before;  // empty: to the end
    QStringList expected;
};

TEST_F(SlidesTest, MovingKeepsOrderAndLinksConsistent) {
    const MoveCase cases[] = {
        {"last to the end", "d", "", {"a", "b", "c", "d"}},
        {"middle to the end", "b", "", {"a", "c", "d", "b"}},
        {"before its follower", "b", "c", {"a", "b", "c", "d"}},
        {"first before last", "a", "d", {"b", "c", "a", "d"}},
        {"last to the front", "d", "a", {"d", "a", "b", "c"}},
        {"onto itself", "c", "c", {"a", "b", "c", "d"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TourBuilder build;
        Tour& tour = build.tour();
        for (const char* k : {"a", "b", "c", "d"}) build.addSlide(k);
        QSignalSpy moved(tour.slides(), &Slides::SlideMoved);
        tour.run(SlideEdits::moveSlide(tour, c.moved, c.before));
        QStringList order;
        for (const auto& e : *tour.slides()) order << e.value->key();
        EXPECT_EQ(order, c.expected);
        expectLinksConsistent(tour);
        const bool onItself = QString(c.moved) == c.before;
        EXPECT_EQ(moved.size(), onItself ? 0 : 1);
    }
}

TEST_F(SlidesTest, DeletingUnlinksAndReleasesSharedImages) {
    Slide* a = addCapture("a", "img1", "cur");
    addCapture("b", "img1", "cur");
    addCapture("c", "img2");
    QSignalSpy removed(tour.slides(), &Slides::SlideRemoved);

    tour.run(SlideEdits::deleteSlide(tour, "a"));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(tour.slides()->Item(1)->PrevSlide(), nullptr);
    EXPECT_EQ(tour.slides()->SlidePos(a), 0);
    EXPECT_EQ(tour.Bkgds()->Item(QString("img1")).refCount(), 1);
    EXPECT_EQ(tour.CursorImages()->Item(QString("cur"))->refCount(), 1);

    tour.run(SlideEdits::deleteSlide(tour, "c"));  // its image is used by no one else
    EXPECT_EQ(tour.Bkgds()->find("img2"), nullptr);
    tour.run(SlideEdits::deleteSlide(tour, "b"));
    EXPECT_EQ(tour.slides()->Count(), 0);
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
}

TEST_F(SlidesTest, CopyingSharesImagesAndCursorButNotAnnotations) {
    Slide* org = addCapture("a", "img", "cur");
    build.balloon(org).setVisible(true);
    build.slide(org).setMasked(true);
    build.slide(org).setBkColor(0x123456);
    Slide* last = build.addSlide("z");

    QList<QString> events;
    QObject::connect(tour.slides(), &Slides::SlideAdded,
                     [&](Slide* s, const QString&) { events << "added:" + s->key(); });
    QObject::connect(tour.slides(), &Slides::SlideCopied, [&](Slide* s, Slide* before) {
        events << "copied:" + s->key() + ">" + (before ? before->key() : "");
    });
    tour.run(SlideEdits::copySlide(tour, org->key(), last->key()));

    ASSERT_EQ(tour.slides()->Count(), 3);
    Slide* copy = tour.slides()->Item(2);
    EXPECT_EQ(events, (QList<QString>{"added:" + copy->key(), "copied:" + copy->key() + ">z"}));
    EXPECT_EQ(copy->bkImageRef(), "img");
    EXPECT_EQ(copy->bkColor(), 0x123456);
    EXPECT_TRUE(copy->hasCursor());
    ASSERT_NE(copy->myCursor(), nullptr);
    EXPECT_NE(copy->myCursor(), org->myCursor());
    EXPECT_EQ(copy->myCursor()->x(), 10);
    EXPECT_EQ(copy->myCursor()->yHot(), 4);
    EXPECT_FALSE(copy->myBalloon()->visible());
    EXPECT_FALSE(copy->Masked());
    EXPECT_EQ(tour.Bkgds()->Item(QString("img")).refCount(), 2);
    EXPECT_EQ(tour.CursorImages()->Item(QString("cur"))->refCount(), 2);
    expectLinksConsistent();
}

TEST_F(SlidesTest, DuplicatingInsertsAfterTheOriginalWithoutCopiedEvent) {
    Slide* a = addCapture("a", "img", "cur");
    build.addSlide("b");
    QSignalSpy added(tour.slides(), &Slides::SlideAdded);
    QSignalSpy copied(tour.slides(), &Slides::SlideCopied);
    tour.run(SlideEdits::duplicateSlide(tour, a->key()));
    Slide* dup = tour.slides()->Item(2);
    EXPECT_NE(dup->key(), "b");
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(copied.size(), 0);
    EXPECT_EQ(tour.Bkgds()->Item(QString("img")).refCount(), 2);
    EXPECT_EQ(tour.CursorImages()->Item(QString("cur"))->refCount(), 2);
    expectLinksConsistent();
}

TEST_F(SlidesTest, DupOfAPlainSlideTakesTheTourColourAndNoCursor) {
    Slide* plain = build.addSlide("a");
    build.slide(plain).Init();
    build.slide(plain).setBkColor(0x00FF00);
    build.slide(plain).setHasCursor(true);
    tour.run(SlideEdits::duplicateSlide(tour, plain->key()));
    Slide* dup = tour.slides()->Item(2);
    EXPECT_EQ(dup->bkColor(), tour.bkColor());
    EXPECT_FALSE(dup->hasCursor());
    EXPECT_EQ(dup->myCursor(), nullptr);
}

}  // namespace
