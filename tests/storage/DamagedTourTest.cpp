#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/Storage.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

// Opens storage by a path of names ("slides/ 1/balloon").
Storage walk(Storage stg, const QString& path) {
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) stg = *stg.OpenStorage(name);
    return stg;
}

// Overwrites 4 bytes at `offset` of a stream with a little-endian 32-bit value.
void poke32(Storage& root, const QString& storage, const QString& stream, int offset,
            qint32 value) {
    Storage stg = walk(root, storage);
    Stream s = *stg.OpenStream(stream);
    QByteArray bytes = s.ReadBuf(qint32(s.size()));
    qToLittleEndian(value, bytes.data() + offset);
    s.SetSize(0);
    s.SSeek(0);
    s.WriteBuf(bytes);
}

void truncate(Storage& root, const QString& storage, const QString& stream, int keep) {
    Storage stg = walk(root, storage);
    Stream s = *stg.OpenStream(stream);
    s.SetSize(keep);
}

struct Damage {
    const char* name;
    std::function<void(Storage&)> apply;
};

class DamagedTourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Tour tour;
        tour.Init();
        tour.setSizeX(16);
        tour.setSizeY(16);
        CaptureRecorder recorder(tour);
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        CapturedCursor cursor{"9", QImage(8, 8, QImage::Format_ARGB32), {0, 0}, {1, 1}};
        cursor.image.fill(Qt::black);
        recorder.RecordCapture(Picture::bitmap(image), cursor);
        recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
        Storage root = mdlStorage::CreateFileStorage(file(), true, true, true);
        TourFormat::SaveTo(tour, root);
        root.Commit(0);
    }
    QString file() const { return dir.filePath("t.plr"); }
    QTemporaryDir dir;
};

// Key of the first background: 4-byte count + UTF-16 units; the fields follow it.
int afterFirstKey(Storage& root, const QString& storage) {
    Stream s = *walk(root, storage).OpenStream("data");
    return 4 + 2 * s.ReadData<qint32>();
}

TEST_F(DamagedTourTest, DamagedFilesEndInAnErrorWithoutHugeAllocations) {
    const Damage damages[] = {
        {"huge slide count", [](Storage& r) { poke32(r, "slides", "length", 0, 0x7FFFFFFF); }},
        {"huge image count", [](Storage& r) { poke32(r, "bkgImgs", "length", 0, 1000000000); }},
        {"huge picture size",
         [](Storage& r) {
             poke32(r, "bkgImgs/ 1", "data", afterFirstKey(r, "bkgImgs/ 1"), 0x7FFFFFF0);
         }},
        {"negative picture size",
         [](Storage& r) { poke32(r, "bkgImgs/ 1", "data", afterFirstKey(r, "bkgImgs/ 1"), -5); }},
        {"negative cursor size",
         [](Storage& r) { poke32(r, "curImgs/ 1", "data", afterFirstKey(r, "curImgs/ 1"), -1); }},
        {"truncated picture", [](Storage& r) { truncate(r, "bkgImgs/ 1", "data", 60); }},
        {"slide without balloon", [](Storage& r) { poke32(r, "slides", "length", 0, 3); }},
        {"duplicate slide key",
         [](Storage& r) {
             Stream first = *walk(r, "slides/ 1").OpenStream("data");
             const QString key = first.ReadData<QString>();
             Stream second = *walk(r, "slides/ 2").OpenStream("data");
             second.WriteData(key);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        SetUp();
        {
            Storage root = mdlStorage::OpenFileStorage(file());
            d.apply(root);
            root.Commit(0);
        }
        Tour tour;
        tour.Init();
        EXPECT_THROW(TourFormat::ReadFrom(tour, mdlStorage::OpenFileStorage(file())),
                     PeloramaError);
    }
}

TEST_F(DamagedTourTest, ShortScalarFieldsReadAsZeros) {
    {
        Storage root = mdlStorage::OpenFileStorage(file());
        // Cut the cursor record after x, y: the rest reads as zeros and an empty key.
        truncate(root, "slides/ 1/cursor", "data", 8);
        root.Commit(0);
    }
    Tour tour;
    tour.Init();
    TourFormat::ReadFrom(tour, mdlStorage::OpenFileStorage(file()));
    const Cursor* c = tour.slides()->Item(1)->myCursor();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x(), 1);
    EXPECT_EQ(c->xHot(), 0);
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->cursorKey(), "");
}

TEST_F(DamagedTourTest, AHugeTextCountReadsOnlyWhatIsThere) {
    {
        Storage root = mdlStorage::OpenFileStorage(file());
        poke32(root, "slides/ 1/note", "data", 16, 0x7FFFFFFF);  // the note's text count
        root.Commit(0);
    }
    Tour tour;
    tour.Init();
    TourFormat::ReadFrom(tour, mdlStorage::OpenFileStorage(file()));
    EXPECT_LT(tour.slides()->Item(1)->myNote()->rtfText().size(), 100);
}

}  // namespace
