#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "imaging/CompressedImage.h"
#include "model/BkgdImage.h"
#include "model/BkgdImages.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/FileDamage.h"
#include "storage/Storage.h"
#include "storage/TourFormat.h"
#include "storage/TourInfoJson.h"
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
    const char* part;  // what the author is told is damaged
};

class DamagedTourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TourBuilder build;
        Tour& tour = build.tour();
        build.setSizeX(16);
        build.setSizeY(16);
        CaptureRecorder recorder(tour);
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        CapturedCursor cursor{"9", QImage(8, 8, QImage::Format_ARGB32), {0, 0}, {1, 1}};
        cursor.image.fill(Qt::black);
        recorder.RecordCapture(Picture::bitmap(image), cursor);
        image.fill(Qt::darkGreen);  // another screen: a background of its own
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

// Counts and lengths that are negative or larger than what the file holds are damage,
// never an empty or shortened tour, and never a reason to allocate what they claim.
TEST_F(DamagedTourTest, DamageIsToldByThePartItHits) {
    const Damage damages[] = {
        {"huge slide count", [](Storage& r) { poke32(r, "slides", "length", 0, 0x7FFFFFFF); },
         "liste des diapositives illisible"},
        {"slide count of 2^31, negative as stored",
         [](Storage& r) { poke32(r, "slides", "length", 0, qint32(0x80000000)); },
         "liste des diapositives illisible"},
        {"a count one beyond the items", [](Storage& r) { poke32(r, "slides", "length", 0, 3); },
         "liste des diapositives illisible"},
        {"no count at all", [](Storage& r) { truncate(r, "curImgs", "length", 2); },
         "liste des curseurs illisible"},
        {"huge image count", [](Storage& r) { poke32(r, "bkgImgs", "length", 0, 1000000000); },
         "liste des images illisible"},
        {"huge picture size",
         [](Storage& r) {
             poke32(r, "bkgImgs/ 1", "data", afterFirstKey(r, "bkgImgs/ 1"), 0x7FFFFFF0);
         },
         "image 1 illisible"},
        {"negative picture size",
         [](Storage& r) { poke32(r, "bkgImgs/ 1", "data", afterFirstKey(r, "bkgImgs/ 1"), -5); },
         "image 1 illisible"},
        {"truncated picture", [](Storage& r) { truncate(r, "bkgImgs/ 2", "data", 60); },
         "image 2 illisible"},
        {"negative reference count",
         [](Storage& r) {
             Stream s = *walk(r, "bkgImgs/ 1").OpenStream("data");
             s.SSeek(afterFirstKey(r, "bkgImgs/ 1") + 16);
             s.WriteData(qint16(-1));
         },
         "image 1 illisible"},
        {"negative cursor size",
         [](Storage& r) { poke32(r, "curImgs/ 1", "data", afterFirstKey(r, "curImgs/ 1"), -1); },
         "curseur 1 illisible"},
        {"duplicate slide key",
         [](Storage& r) {
             Stream first = *walk(r, "slides/ 1").OpenStream("data");
             const QString key = first.ReadData<QString>();
             Stream second = *walk(r, "slides/ 2").OpenStream("data");
             second.WriteData(key);
         },
         "diapositive 2 illisible"},
        {"negative text length", [](Storage& r) { poke32(r, "slides/ 1/note", "data", 16, -2); },
         "diapositive 1 illisible"},
        {"text longer than its stream",
         [](Storage& r) { poke32(r, "slides/ 2/balloon", "data", 22, 0x7FFFFFFF); },
         "diapositive 2 illisible"},
        {"tour name longer than its stream",
         [](Storage& r) { poke32(r, "", "general", 4, 1 << 30); }, "paramètres du tour illisibles"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        SetUp();
        {
            Storage root = mdlStorage::OpenFileStorage(file());
            d.apply(root);
            root.Commit(0);
        }
        TourBuilder build;
        try {
            TourFormat::ReadFrom(build, mdlStorage::OpenFileStorage(file()));
            ADD_FAILURE() << "read a damaged tour";
        } catch (const FileDamage& e) {
            EXPECT_EQ(e.part(), d.part) << e.detail().toStdString();
        }
    }
}

// Sizes that contradict a picture's own header are found when the picture is read: the
// tour opens, showing the picture fails, and --info's description names the picture.
TEST_F(DamagedTourTest, PictureHeaderDamageIsFoundWhenThePictureIsRead) {
    struct HeaderDamage {
        const char* name;
        int background;
        int offset;  // after the key: picture sizes at 0 and 4, the thumbnail's at 8 and 12
        qint32 value;
        bool thumbnail;
    };
    const HeaderDamage damages[] = {
        {"picture header announcing more than its stored size", 1, 4, 200, false},
        {"stored size far beyond what the picture header announces", 2, 4, 10 << 20, false},
        {"thumbnail size beyond any picture", 1, 12, 0x7FFFFFFF, true},
    };
    for (const HeaderDamage& d : damages) {
        SCOPED_TRACE(d.name);
        SetUp();
        const QString item = QStringLiteral("bkgImgs/ %1").arg(d.background);
        {
            Storage root = mdlStorage::OpenFileStorage(file());
            poke32(root, item, "data", afterFirstKey(root, item) + d.offset, d.value);
            root.Commit(0);
        }
        TourBuilder build;
        TourFormat::ReadFrom(build, mdlStorage::OpenFileStorage(file()));
        const BkgdImage& image = build.tour().Bkgds()->Item(d.background);
        const CompressedImage stored =
            d.thumbnail ? CompressedImage{image.thumbData(), image.ThumbCompressedSize(),
                                          image.ThumbOriginalSize()}
                        : CompressedImage{image.pictureData(), image.CompressedSize(),
                                          image.OriginalSize()};
        EXPECT_THROW(stored.toPicture(), PeloramaError);
        try {
            TourInfoJson::describe(build.tour());
            ADD_FAILURE() << "described a damaged picture";
        } catch (const FileDamage& e) {
            EXPECT_EQ(e.part(), QStringLiteral("image %1 illisible").arg(d.background));
        }
    }
}

TEST_F(DamagedTourTest, ShortScalarFieldsReadAsZeros) {
    TourBuilder sound;
    TourFormat::ReadFrom(sound, mdlStorage::OpenFileStorage(file()));
    const Note& written = *sound.tour().slides()->Item(1)->myNote();
    ASSERT_GT(written.noteWidth(), 0);
    {
        Storage root = mdlStorage::OpenFileStorage(file());
        // Cut the note record after x, y: the rest reads as zeros and an empty text.
        truncate(root, "slides/ 1/note", "data", 8);
        root.Commit(0);
    }
    TourBuilder build;
    Tour& tour = build.tour();
    TourFormat::ReadFrom(build, mdlStorage::OpenFileStorage(file()));
    const Note* n = tour.slides()->Item(1)->myNote();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->x(), written.x());
    EXPECT_EQ(n->y(), written.y());
    EXPECT_EQ(n->noteWidth(), 0);
    EXPECT_EQ(n->noteHeight(), 0);
    EXPECT_FALSE(n->visible());
    EXPECT_EQ(n->rtfText(), "");
}

// A cursor record cut before its key leaves a shown cursor without an image: damage, as
// an empty key is.
TEST_F(DamagedTourTest, AShownCursorCutBeforeItsKeyIsDamage) {
    {
        Storage root = mdlStorage::OpenFileStorage(file());
        truncate(root, "slides/ 1/cursor", "data", 8);
        root.Commit(0);
    }
    TourBuilder build;
    try {
        TourFormat::ReadFrom(build, mdlStorage::OpenFileStorage(file()));
        ADD_FAILURE() << "read a cursor without a key";
    } catch (const FileDamage& e) {
        EXPECT_EQ(e.part(), "diapositive 1 illisible") << e.detail().toStdString();
    }
}

}  // namespace
