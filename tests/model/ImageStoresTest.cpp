#include "model/ModelFixture.h"
#include "model/SlideEdits.h"

namespace {

using ImageStoresTest = ModelFixture;

QStringList backgroundKeys(const Tour& tour) {
    QStringList keys;
    for (const auto& e : *tour.Bkgds()) keys << e.value->key();
    return keys;
}

TEST_F(ImageStoresTest, CountsKeepAnImageUntilTheLastReferenceGoes) {
    addCapture("1", "k");
    addCapture("2", "k");
    tour.run(SlideEdits::deleteSlide(tour, "1"));
    EXPECT_EQ(tour.Bkgds()->Item(QString("k")).refCount(), 1);
    tour.run(SlideEdits::deleteSlide(tour, "2"));
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
}

TEST_F(ImageStoresTest, AnImageReleasedWithItsLastReferenceGoesBackWhereItWas) {
    for (const char* key : {"a", "b", "c"}) addCapture(key, key);
    tour.run(SlideEdits::deleteSlide(tour, "b"));
    EXPECT_EQ(backgroundKeys(tour), (QStringList{"a", "c"}));
    tour.undoStack()->undo();
    EXPECT_EQ(backgroundKeys(tour), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(tour.Bkgds()->Item(QString("b")).refCount(), 1);
    // Still stored: a copy counts one more, and its undo one less without removing it.
    tour.run(SlideEdits::copySlide(tour, "b", QString()));
    EXPECT_EQ(tour.Bkgds()->Item(QString("b")).refCount(), 2);
    tour.undoStack()->undo();
    EXPECT_EQ(tour.Bkgds()->Item(QString("b")).refCount(), 1);
}

TEST_F(ImageStoresTest, CursorStoreAnswersNoneForAMissingKeyWhereBackgroundsThrow) {
    EXPECT_EQ(tour.CursorImages()->Item(QString("nope")), nullptr);
    EXPECT_THROW(tour.Bkgds()->Item(QString("nope")), PeloramaError);
    EXPECT_THROW(tour.Bkgds()->Item(1), PeloramaError);
}

TEST_F(ImageStoresTest, PictureDataIsCopiedInAndOut) {
    const cursorImage& cursor = build.addCursorImage("7", {"abc", 3, 9}, 1);
    EXPECT_EQ(cursor.OriginalSize(), 9);
    EXPECT_EQ(cursor.CompressedSize(), 3);
    EXPECT_EQ(cursor.key(), "7");
    QByteArray out;
    cursor.getPictureData(out);
    out[0] = 'X';
    EXPECT_EQ(cursor.pictureData(), "abc");

    CompressedImage thumb{"thumb", 5, 50};
    const BkgdImage& bg = build.addBackground("b", {}, thumb);
    thumb.data[0] = 'X';
    bg.getThumbData(out);
    EXPECT_EQ(out, "thumb");
    EXPECT_EQ(bg.ThumbOriginalSize(), 50);
}

TEST_F(ImageStoresTest, StoresKeepInsertionOrderAndRefuseDuplicates) {
    build.addBackground("b");
    build.addBackground("a");
    EXPECT_EQ(backgroundKeys(tour), (QStringList{"b", "a"}));
    EXPECT_THROW(build.addBackground("a"), PeloramaError);
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
}

}  // namespace
