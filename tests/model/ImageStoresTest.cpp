#include "model/ModelFixture.h"

namespace {

using ImageStoresTest = ModelFixture;

TEST_F(ImageStoresTest, CountsKeepAnImageUntilTheLastReferenceGoes) {
    BkgdImage* image = tour.Bkgds()->Add("k", "k");
    image->setRefCount(1);
    tour.Bkgds()->IncrRefCount("k");
    tour.Bkgds()->DecrRefCount("k");
    EXPECT_EQ(tour.Bkgds()->Item(QString("k")).refCount(), 1);
    tour.Bkgds()->DecrRefCount("k");
    EXPECT_EQ(tour.Bkgds()->Count(), 0);

    EXPECT_THROW(tour.Bkgds()->DecrRefCount("k"), PeloramaError);
}

TEST_F(ImageStoresTest, AnImageReleasedWithItsLastReferenceGoesBackWhereItWas) {
    for (const char* key : {"a", "b", "c"}) tour.Bkgds()->Add(key, key)->setRefCount(1);
    const auto released = tour.Bkgds()->release("b");
    ASSERT_TRUE(released);
    EXPECT_EQ(released->position, 2);
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
    tour.Bkgds()->acquire("b", released->image, released->position);
    QStringList keys;
    for (const auto& e : *tour.Bkgds()) keys << e.value->key();
    EXPECT_EQ(keys, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(tour.Bkgds()->Item(QString("b")).refCount(), 1);
    // Still stored: acquiring counts one more; nothing to put back is refused.
    tour.Bkgds()->acquire("b", nullptr);
    EXPECT_EQ(tour.Bkgds()->Item(QString("b")).refCount(), 2);
    EXPECT_FALSE(tour.Bkgds()->release("b"));
    EXPECT_THROW(tour.Bkgds()->acquire("gone", nullptr), PeloramaError);
}

TEST_F(ImageStoresTest, CursorStoreAnswersNoneForAMissingKeyWhereBackgroundsThrow) {
    EXPECT_EQ(tour.CursorImages()->Item(QString("nope")), nullptr);
    EXPECT_THROW(tour.Bkgds()->Item(QString("nope")), PeloramaError);
    EXPECT_THROW(tour.Bkgds()->Item(1), PeloramaError);
}

TEST_F(ImageStoresTest, PictureDataIsCopiedInAndOut) {
    cursorImage* cursor = tour.CursorImages()->Add("abc", 1, 9, 3, "7", "7");
    EXPECT_EQ(cursor->OriginalSize(), 9);
    EXPECT_EQ(cursor->CompressedSize(), 3);
    EXPECT_EQ(cursor->key(), "7");
    QByteArray out;
    cursor->getPictureData(out);
    out[0] = 'X';
    EXPECT_EQ(cursor->pictureData(), "abc");

    BkgdImage* bg = tour.Bkgds()->Add("b", "b");
    QByteArray thumb("thumb");
    bg->setThumbData(thumb, 5, 50);
    thumb[0] = 'X';
    bg->getThumbData(out);
    EXPECT_EQ(out, "thumb");
    EXPECT_EQ(bg->ThumbOriginalSize(), 50);
}

TEST_F(ImageStoresTest, StoresKeepInsertionOrderAndRefuseDuplicates) {
    tour.Bkgds()->Add("b", "b");
    tour.Bkgds()->Add("a", "a");
    QStringList keys;
    for (const auto& e : *tour.Bkgds()) keys << e.value->key();
    EXPECT_EQ(keys, (QStringList{"b", "a"}));
    EXPECT_THROW(tour.Bkgds()->Add("a", "a"), PeloramaError);
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
}

}  // namespace
