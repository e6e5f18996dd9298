#include <QSignalSpy>

#include "model/TourBuilder.h"
#include "model/ModelFixture.h"

namespace {

using SlidesTest = ModelFixture;

TEST_F(SlidesTest, AddLinksAtTheEndAndBeforeAKey) {
    Slides* list = tour.slides();
    QSignalSpy added(list, &Slides::SlideAdded);
    Slide* a = list->Add("a");
    EXPECT_EQ(a->PrevSlide(), nullptr);
    EXPECT_EQ(a->nextSlide(), nullptr);
    list->Add("c");
    list->Add("b", "c");
    list->Add("first", "a");
    EXPECT_EQ(order(), (QStringList{"first", "a", "b", "c"}));
    expectLinksConsistent();
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added[2][1].toString(), "c");
    EXPECT_EQ(added[1][1].toString(), "");
}

TEST_F(SlidesTest, AddRefusesDuplicateAndUnknownKeysAndChangesNothing) {
    Slides* list = tour.slides();
    list->Add("a");
    QSignalSpy added(list, &Slides::SlideAdded);
    try {
        list->Add("a");
        ADD_FAILURE() << "a taken key was accepted";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::KeyAlreadyExists);
    }
    EXPECT_THROW(list->Add("b", "missing"), PeloramaError);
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

TEST_F(SlidesTest, MoveSlideKeepsOrderAndLinksConsistent) {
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
        for (const char* k : {"a", "b", "c", "d"}) build.addSlide(k);
        QSignalSpy moved(tour.slides(), &Slides::SlideMoved);
        Slides* list = tour.slides();
        Slide* dest = *c.before ? list->Item(QString(c.before)) : nullptr;
        list->MoveSlide(list->Item(QString(c.moved)), dest);
        EXPECT_EQ(order(), c.expected);
        expectLinksConsistent();
        const bool onItself = QString(c.moved) == c.before;
        EXPECT_EQ(moved.size(), onItself ? 0 : 1);
    }
}

TEST_F(SlidesTest, RemoveUnlinksAndReleasesSharedImages) {
    Slide* a = addCapture("a", "img1", "cur");
    addCapture("b", "img1", "cur");
    addCapture("c", "img2");
    QSignalSpy removed(tour.slides(), &Slides::SlideRemoved);

    tour.slides()->Remove(QString("a"));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(tour.slides()->Item(1)->PrevSlide(), nullptr);
    EXPECT_EQ(tour.slides()->SlidePos(a), 0);
    EXPECT_EQ(tour.Bkgds()->Item(QString("img1")).refCount(), 1);
    EXPECT_EQ(tour.CursorImages()->Item(QString("cur"))->refCount(), 1);

    tour.slides()->Remove(2);  // "c": its image is used by no one else
    EXPECT_EQ(tour.Bkgds()->find("img2"), nullptr);
    tour.slides()->Remove(1);
    EXPECT_EQ(tour.slides()->Count(), 0);
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
    EXPECT_FALSE(tour.dirty());
}

TEST_F(SlidesTest, CopySlideSharesImagesAndCursorButNotAnnotations) {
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
    tour.slides()->CopySlide(org, last);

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

TEST_F(SlidesTest, DupSlideInsertsAfterTheOriginalWithoutCopiedEvent) {
    Slide* a = addCapture("a", "img", "cur");
    build.addSlide("b");
    QSignalSpy added(tour.slides(), &Slides::SlideAdded);
    QSignalSpy copied(tour.slides(), &Slides::SlideCopied);
    Slide* dup = tour.slides()->DupSlide(a);
    EXPECT_EQ(tour.slides()->SlidePos(dup), 2);
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(copied.size(), 0);
    EXPECT_EQ(tour.Bkgds()->Item(QString("img")).refCount(), 2);
    EXPECT_EQ(tour.CursorImages()->Item(QString("cur"))->refCount(), 2);
    EXPECT_FALSE(tour.dirty());
    expectLinksConsistent();
}

TEST_F(SlidesTest, DupOfAPlainSlideTakesTheTourColourAndNoCursor) {
    Slide* plain = build.addSlide("a");
    build.slide(plain).Init();
    build.slide(plain).setBkColor(0x00FF00);
    build.slide(plain).setHasCursor(true);
    Slide* dup = tour.slides()->DupSlide(plain);
    EXPECT_EQ(dup->bkColor(), tour.bkColor());
    EXPECT_FALSE(dup->hasCursor());
    EXPECT_EQ(dup->myCursor(), nullptr);
}

}  // namespace
