#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "imaging/CompressedImage.h"
#include "model/PointerEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

// A pointer added in the editor is a cursor like a captured one: it is saved and read
// back with its image, place, hot spot and visibility, and stays shared.
TEST(AddedPointerTest, ASavedTourKeepsItsAddedPointer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TourBuilder build;
    Tour& tour = build.tour();
    for (const char* key : {"1", "2"}) build.slide(build.addSlide(QString::fromLatin1(key))).Init();
    tour.run(PointerEdits::addStandardPointer(tour, "1", StandardPointers::Kind::Hand, {120, 90}));
    tour.run(PointerEdits::addStandardPointer(tour, "2", StandardPointers::Kind::Hand, {30, 40}));
    const Cursor::State before = tour.slides()->Item("1")->myCursor()->state();

    const QString path = dir.filePath("pointer.plr");
    ASSERT_TRUE(TourFile::write(tour, path));
    const TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();

    const Slide& a = *read.tour->slides()->Item("1");
    ASSERT_TRUE(a.hasCursor());
    EXPECT_EQ(a.myCursor()->state(), before);
    EXPECT_EQ(read.tour->slides()->Item("2")->myCursor()->cursorKey(), before.key);
    ASSERT_EQ(read.tour->CursorImages()->Count(), 1);
    const cursorImage* stored = read.tour->CursorImages()->Item(before.key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->refCount(), 2);
    const Picture picture =
        CompressedImage{stored->pictureData(), stored->CompressedSize(), stored->OriginalSize()}
            .toPicture();
    EXPECT_EQ(picture.image().convertToFormat(QImage::Format_ARGB32),
              StandardPointers::image(StandardPointers::Kind::Hand));
}

}  // namespace
