#include <QFile>
#include <functional>

#include "StorageTestSupport.h"
#include "storage/StgError.h"

namespace {

class StorageTest : public StorageFileTest {
  protected:
    static qint32 errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const PeloramaError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(StorageTest, CreatingAnExistingStreamOpensItAtItsStartUnchanged) {
    Storage root = newFile();
    Stream first = root.CreateStream("general");
    first.WriteData(QStringLiteral("abc"));
    first.WriteData(qint16(5));

    Stream again = root.CreateStream("general");
    EXPECT_EQ(again.position(), 0);
    EXPECT_EQ(again.size(), 12);
    EXPECT_EQ(again.ReadData<QString>(), "abc");
    EXPECT_EQ(again.ReadData<qint16>(), 5);
    // Both handles see one stream, each with its own position.
    again.SSeek(0);
    again.WriteData(qint32(2));
    EXPECT_EQ(first.position(), 12);
    first.SSeek(0);
    EXPECT_EQ(first.ReadData<QString>(), "ab");
}

TEST_F(StorageTest, CreatingAnExistingStorageOpensIt) {
    Storage root = newFile();
    root.CreateStorage("slides").CreateStream("length").WriteData(qint32(3));
    Storage again = root.CreateStorage("slides");
    std::optional<Stream> length = again.OpenStream("length");
    ASSERT_TRUE(length);
    EXPECT_EQ(length->ReadData<qint32>(), 3);
    EXPECT_EQ(root.Elements().size(), 3);  // two property sets and "slides"
}

// Opening what is not there is an ordinary answer: no error and no dialog (the test main
// fails any unscripted dialog).
TEST_F(StorageTest, OpeningAnAbsentElementGivesNone) {
    Storage root = newFile();
    root.CreateStream("data");
    root.CreateStorage("cursor0");
    EXPECT_FALSE(root.OpenStorage("cursor"));
    EXPECT_FALSE(root.OpenStream("balloon"));
    // An element of the other kind is not the one asked for.
    EXPECT_FALSE(root.OpenStorage("data"));
    EXPECT_FALSE(root.OpenStream("cursor0"));
}

TEST_F(StorageTest, NamesCompareWithoutCase) {
    Storage root = newFile();
    root.CreateStream("data").WriteData(qint16(1));
    ASSERT_TRUE(root.OpenStream("DATA"));
    EXPECT_EQ(root.CreateStream("Data").size(), 2);
    root.CreateStorage("Note");
    EXPECT_TRUE(root.OpenStorage("note"));
    EXPECT_EQ(root.Elements().size(), 4);
}

// Large storages are looked up through an index, which must agree with a plain search,
// also for elements added after the first lookup.
TEST_F(StorageTest, LookupsInLargeStoragesAgreeWithSmallOnes) {
    Storage root = newFile();
    for (const int count : {5, 40}) {
        SCOPED_TRACE(count);
        Storage stg = root.CreateStorage(QStringLiteral("items%1").arg(count));
        for (int i = 0; i < count; ++i) {
            stg.CreateStream(QStringLiteral("Item %1").arg(i)).WriteData(qint32(i));
            ASSERT_TRUE(stg.OpenStream(QStringLiteral("ITEM %1").arg(i)));  // indexed as it grows
        }
        for (int i = 0; i < count; ++i) {
            std::optional<Stream> s = stg.OpenStream(QStringLiteral("item %1").arg(i));
            ASSERT_TRUE(s);
            EXPECT_EQ(s->ReadData<qint32>(), i);
        }
        EXPECT_FALSE(stg.OpenStream(QStringLiteral("item %1").arg(count)));
        EXPECT_EQ(stg.CreateStream("ITEM 3").size(), 4);  // the existing one
        EXPECT_EQ(stg.Elements().size(), count);
    }
}

TEST_F(StorageTest, NameTakenByTheOtherKindIsRefused) {
    Storage root = newFile();
    root.CreateStream("x");
    root.CreateStorage("y");
    EXPECT_EQ(errorOf([&] { root.CreateStorage("x"); }), StgError::FileAlreadyExists);
    EXPECT_EQ(errorOf([&] { root.CreateStream("Y"); }), StgError::FileAlreadyExists);
    EXPECT_EQ(root.Elements().size(), 4);
}

TEST_F(StorageTest, NamesTheFormatCannotHoldAreRefusedNotCut) {
    Storage root = newFile();
    const QString longest(31, QChar(u'é'));
    const QString names[] = {"", longest + "x", "a/b", "a\\b", "a:b", "a!b"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorOf([&] { root.CreateStream(name); }), StgError::InvalidName);
        EXPECT_EQ(errorOf([&] { root.CreateStorage(name); }), StgError::InvalidName);
        EXPECT_EQ(errorOf([&] { root.OpenStream(name); }), StgError::InvalidName);
    }
    EXPECT_EQ(root.Elements().size(), 2);

    // 31 characters, even outside ASCII, survive the file.
    root.CreateStream(longest).WriteData(qint16(31));
    root.Commit();
    Storage back = mdlStorage::OpenFileStorage(root.fileName());
    std::optional<Stream> s = back.OpenStream(longest);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadData<qint16>(), 31);
}

TEST_F(StorageTest, ErrorsCarryTheCodeAndItsText) {
    Storage root = newFile();
    try {
        root.CreateStream(QString(40, 'n'));
        FAIL() << "no error";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), StgError::InvalidName);
        EXPECT_TRUE(e.description().startsWith(mdlStorage::ErrorMessage(StgError::InvalidName)));
        EXPECT_TRUE(e.description().contains("31"));
        EXPECT_EQ(e.source(), "Pelora.Storage");
    }
    EXPECT_FALSE(mdlStorage::ErrorMessage(StgError::DocfileCorrupt).isEmpty());
    EXPECT_TRUE(mdlStorage::ErrorMessage(0x12345).isEmpty());
}

TEST_F(StorageTest, NestingStopsAtTheDepthReadersAccept) {
    Storage root = newFile();
    Storage s = root;
    for (int depth = 1; depth <= CompoundFile::MaxDepth; ++depth)
        s = s.CreateStorage(QString::number(depth));
    EXPECT_EQ(errorOf([&] { s.CreateStorage("deeper"); }), StgError::InvalidFunction);
    root.Commit();
    EXPECT_FALSE(mdlStorage::OpenFileStorage(root.fileName()).isNull());
}

// The shape of a tour file: streams of values, item storages " 1" to " 10", a picture
// big enough to leave the small-block area, empty streams and storages.
TEST_F(StorageTest, TreeRoundTripsThroughTheFile) {
    QByteArray picture(70000, '\0');
    for (int i = 0; i < picture.size(); ++i) picture[i] = char((i * 7) ^ (i >> 8));
    {
        Storage root = newFile();
        Stream general = root.CreateStream("general");
        general.WriteData(qint16(0));
        general.WriteData(qint16(3));
        general.WriteData(QStringLiteral("Nouveau Tour"));
        Storage slides = root.CreateStorage("slides");
        slides.CreateStream("length").WriteData(qint32(10));
        for (int i = 1; i <= 10; ++i) {
            Storage item = slides.CreateStorage(QString(" %1").arg(i));
            Stream data = item.CreateStream("data");
            data.WriteData(QString("key%1").arg(i));
            data.WriteBuf(i == 10 ? picture : QByteArray(i, char(i)));
            item.CreateStorage("balloon");
        }
        root.CreateStream("empty");
        root.Commit();
    }

    Storage root = mdlStorage::OpenFileStorage(path("t.plr"));
    std::optional<Stream> general = root.OpenStream("general");
    ASSERT_TRUE(general);
    EXPECT_EQ(general->ReadData<qint16>(), 0);
    EXPECT_EQ(general->ReadData<qint16>(), 3);
    EXPECT_EQ(general->ReadData<QString>(), "Nouveau Tour");

    std::optional<Storage> slides = root.OpenStorage("slides");
    ASSERT_TRUE(slides);
    EXPECT_EQ(slides->OpenStream("length")->ReadData<qint32>(), 10);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        std::optional<Storage> item = slides->OpenStorage(QString(" %1").arg(i));
        ASSERT_TRUE(item);
        std::optional<Stream> data = item->OpenStream("data");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->ReadData<QString>(), QString("key%1").arg(i));
        const QByteArray expected = i == 10 ? picture : QByteArray(i, char(i));
        EXPECT_EQ(data->ReadBuf(qint32(expected.size())), expected);
        EXPECT_EQ(data->position(), data->size());
        std::optional<Storage> balloon = item->OpenStorage("balloon");
        ASSERT_TRUE(balloon);
        EXPECT_TRUE(balloon->Elements().isEmpty());
    }
    std::optional<Stream> empty = root.OpenStream("empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0);
}

TEST_F(StorageTest, CommitWritesTheLatestStateEachTime) {
    Storage root = newFile();
    Stream s = root.CreateStream("general");
    s.WriteData(qint32(1));
    root.Commit();
    s.SSeek(0);
    s.WriteData(qint32(2));
    root.CreateStorage("bkgImgs");
    root.Commit();

    Storage back = mdlStorage::OpenFileStorage(root.fileName());
    EXPECT_EQ(back.OpenStream("general")->ReadData<qint32>(), 2);
    EXPECT_TRUE(back.OpenStorage("bkgImgs"));
}

// Elements are direct: what was written reaches the file even when nobody commits.
TEST_F(StorageTest, ReleasingTheLastHandleWritesPendingChanges) {
    {
        Stream s = newFile().CreateStream("general");
        s.WriteData(QStringLiteral("kept"));
    }
    Storage back = mdlStorage::OpenFileStorage(path("t.plr"));
    std::optional<Stream> s = back.OpenStream("general");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadData<QString>(), "kept");
}

TEST_F(StorageTest, CreatingOverAnExistingFileOpensItUnlessAskedToReplace) {
    {
        Storage root = newFile();
        root.CreateStream("general").WriteData(qint16(7));
        root.Commit();
    }
    Storage reopened = mdlStorage::CreateFileStorage(path("t.plr"), true, true, false);
    std::optional<Stream> kept = reopened.OpenStream("general");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ReadData<qint16>(), 7);
    reopened = Storage();

    Storage replaced = mdlStorage::CreateFileStorage(path("t.plr"), false, true, true);
    EXPECT_TRUE(replaced.Elements().isEmpty());
    EXPECT_TRUE(mdlStorage::OpenFileStorage(path("t.plr")).Elements().isEmpty());
}

TEST_F(StorageTest, CreatingInAMissingFolderFailsAtOnce) {
    EXPECT_EQ(errorOf([&] { mdlStorage::CreateFileStorage(path("missing/t.plr")); }),
              StgError::PathNotFound);
    EXPECT_FALSE(QFile::exists(path("missing/t.plr")));
}

// Opening only throws: telling the author is the caller's business (the test main fails
// any dialog).
TEST_F(StorageTest, OpeningFailuresAreThrownWithTheirCode) {
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ceci n'est pas un tour.\n");
    text.close();

    struct Case {
        QString file;
        qint32 code;
    };
    const Case cases[] = {{path("absent.plr"), StgError::FileNotFound},
                          {path("notes.txt"), StgError::InvalidHeader},
                          {dir.path(), StgError::AccessDenied}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(errorOf([&] { mdlStorage::OpenFileStorage(c.file); }), c.code);
    }
}

TEST_F(StorageTest, HandleWithoutStorageRaisesInsteadOfCrashing) {
    Storage none;
    EXPECT_EQ(errorOf([&] { none.CreateStream("a"); }), StgError::ObjectNotSet);
    EXPECT_EQ(errorOf([&] { none.OpenStorage("a"); }), StgError::ObjectNotSet);
    EXPECT_EQ(errorOf([&] { none.Commit(); }), StgError::ObjectNotSet);
}

}  // namespace
