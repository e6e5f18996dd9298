#include <gtest/gtest.h>

#include "imaging/CompressedImage.h"
#include "model/CursorKey.h"
#include "model/PointerEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using StandardPointers::Kind;

class PointerEditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* key : {"A", "B"})
            build.slide(build.addSlide(QString::fromLatin1(key))).Init();
    }
    Slide& slide(const char* key) { return *tour.slides()->Item(QString::fromLatin1(key)); }

    TourBuilder build;

    Tour& tour = build.tour();
};

TEST_F(PointerEditsTest, AStandardPointerIsAVisibleCursorWithItsHotSpotAtThePlaceGiven) {
    tour.run(PointerEdits::addStandardPointer(tour, "A", Kind::Hand, {300, 200}));
    const Slide& a = slide("A");
    ASSERT_TRUE(a.hasCursor());
    ASSERT_TRUE(a.myCursor());
    const QPoint hot = StandardPointers::hotSpot(Kind::Hand);
    const Cursor::State expected{
        CursorKey::of(StandardPointers::image(Kind::Hand), hot), 300, 200, hot.x(), hot.y(), true};
    EXPECT_EQ(a.myCursor()->state(), expected);
    EXPECT_EQ(tour.undoStack()->undoText(), "l'ajout d'un pointeur");

    // The stored picture is the pointer itself, alpha included.
    const cursorImage* stored = tour.CursorImages()->Item(expected.key);
    ASSERT_TRUE(stored);
    const Picture picture =
        CompressedImage{stored->pictureData(), stored->CompressedSize(), stored->OriginalSize()}
            .toPicture();
    EXPECT_EQ(picture.image().convertToFormat(QImage::Format_ARGB32),
              StandardPointers::image(Kind::Hand));
}

TEST_F(PointerEditsTest, TheSamePointerOnTwoSlidesIsStoredOnceAndUndoLetsItGo) {
    tour.run(PointerEdits::addStandardPointer(tour, "A", Kind::Arrow, {10, 10}));
    tour.run(PointerEdits::addStandardPointer(tour, "B", Kind::Arrow, {20, 20}));
    ASSERT_EQ(tour.CursorImages()->Count(), 1);
    const QString key = slide("A").myCursor()->cursorKey();
    EXPECT_EQ(slide("B").myCursor()->cursorKey(), key);
    EXPECT_EQ(tour.CursorImages()->Item(key)->refCount(), 2);

    tour.undoStack()->undo();
    EXPECT_FALSE(slide("B").hasCursor());
    EXPECT_EQ(tour.CursorImages()->Item(key)->refCount(), 1);
    tour.undoStack()->undo();
    EXPECT_FALSE(slide("A").hasCursor());
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
    EXPECT_FALSE(tour.dirty());

    tour.undoStack()->redo();
    EXPECT_TRUE(slide("A").hasCursor());
    EXPECT_EQ(tour.CursorImages()->Item(key)->refCount(), 1);
}

TEST_F(PointerEditsTest, AnotherPointerReplacesTheCursorAndReleasesItsImage) {
    tour.run(PointerEdits::addStandardPointer(tour, "A", Kind::Arrow, {10, 10}));
    const QString arrow = slide("A").myCursor()->cursorKey();
    tour.run(PointerEdits::addStandardPointer(tour, "A", Kind::IBeam, {10, 10}));
    EXPECT_NE(slide("A").myCursor()->cursorKey(), arrow);
    EXPECT_FALSE(tour.CursorImages()->contains(arrow));
    EXPECT_EQ(tour.CursorImages()->Count(), 1);

    tour.undoStack()->undo();
    EXPECT_EQ(slide("A").myCursor()->cursorKey(), arrow);
    EXPECT_EQ(tour.CursorImages()->Count(), 1);
    EXPECT_TRUE(tour.CursorImages()->contains(arrow));
}

}  // namespace
