#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/Storage.h"
#include "storage/TourFormat.h"
#include "storage/TourInfoJson.h"
#include "storage/mdlStorage.h"

namespace {

Picture screen(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return Picture::bitmap(image);
}

class TourFormatTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    void save(Tour& tour, const QString& file) {
        Storage root = mdlStorage::CreateFileStorage(file, true, true, true);
        TourFormat::SaveTo(tour, root);
        root.Commit(0);
    }

    std::unique_ptr<Tour> load(const QString& file) {
        TourBuilder build;
        TourFormat::ReadFrom(build, mdlStorage::OpenFileStorage(file));
        return build.finish();
    }

    // A tour with images, a shared cursor, a masked slide and texts.
    void fill(TourBuilder& build, int slides) {
        Tour& tour = build.tour();
        build.setSizeX(32);
        build.setSizeY(24);
        CaptureRecorder recorder(tour);
        CapturedCursor cursor{"77", QImage(16, 16, QImage::Format_ARGB32), {2, 3}, {5, 6}};
        cursor.image.fill(0xFF102030);
        for (int i = 0; i < slides; ++i)
            recorder.RecordCapture(screen(32, 24, 0xFF000000 + i * 1000),
                                   i % 2 ? std::optional(cursor) : std::nullopt);
        Slide* s = tour.slides()->Item(1);
        build.slide(s).setMasked(true);
        build.balloon(s).setRtfText("{\\rtf1\\ansi Bonjour \\'e9t\\'e9}");
        build.balloon(s).setArrowSize(36);
        build.note(s).setVisible(true);
        build.slide(build.addSlide("42")).Init();
        build.setMyName("Démo é");
    }

    static QByteArray streamBytes(const Storage& stg, const QString& name) {
        std::optional<Stream> s = stg.OpenStream(name);
        if (!s) return {};
        return s->ReadBuf(qint32(s->size()));
    }

    // Every stream below `a` equals the same stream below `b`.
    static void expectSameStreams(const Storage& a, const Storage& b, const QString& where = {}) {
        for (const VBSTATSTG& e : a.Elements()) {
            if (e.name.startsWith(QChar(5))) continue;  // document property sets
            const QString at = where + "/" + e.name;
            if (e.type == VBSTATSTG::Type::Stream) {
                EXPECT_EQ(streamBytes(a, e.name), streamBytes(b, e.name)) << at.toStdString();
            } else {
                std::optional<Storage> other = b.OpenStorage(e.name);
                ASSERT_TRUE(other) << at.toStdString();
                expectSameStreams(*a.OpenStorage(e.name), *other, at);
            }
        }
    }

    QTemporaryDir dir;
};

TEST_F(TourFormatTest, NewTourWritesTheGeneralStreamFieldByField) {
    TourBuilder build;
    Tour& tour = build.tour();
    save(tour, path("new.plr"));
    const QByteArray general = streamBytes(mdlStorage::OpenFileStorage(path("new.plr")), "general");
    QByteArray expected = QByteArray::fromHex("00000300") + QByteArray::fromHex("0C000000");
    for (QChar c : QString("Nouveau Tour")) expected += QByteArray(1, char(c.unicode())) + '\0';
    expected += QByteArray::fromHex("13000000");
    for (QChar c : QString("Description du tour"))
        expected += QByteArray(1, char(c.unicode())) + '\0';
    expected += QByteArray::fromHex(
        "8002E00150003C00"
        "80FFFF00"
        "80FF8000"
        "FFFF7F00");
    ASSERT_EQ(expected.size(), 94);
    EXPECT_EQ(general.left(94).toHex(), expected.toHex());
    // Then the font block: the standard font class and the persist-stream flag.
    EXPECT_EQ(general.mid(94, 18).toHex(), "0352e30b918fce119de300aa004bb851ffff");
}

TEST_F(TourFormatTest, EmptyTourStillHasItsThreeStoragesWithZeroCounts) {
    TourBuilder build;
    Tour& tour = build.tour();
    save(tour, path("empty.plr"));
    Storage root = mdlStorage::OpenFileStorage(path("empty.plr"));
    for (const char* name : {"bkgImgs", "curImgs", "slides"}) {
        std::optional<Storage> stg = root.OpenStorage(name);
        ASSERT_TRUE(stg) << name;
        EXPECT_EQ(streamBytes(*stg, "length").toHex(), "00000000") << name;
        EXPECT_EQ(stg->Elements().size(), 1) << name;
    }
}

TEST_F(TourFormatTest, RoundTripKeepsEveryFieldAndItemNamesCountFromOne) {
    TourBuilder build;
    Tour& tour = build.tour();
    fill(build, 10);
    save(tour, path("t.plr"));
    auto back = load(path("t.plr"));
    EXPECT_EQ(QJsonDocument(TourInfoJson::describe(*back)).toJson().toStdString(),
              QJsonDocument(TourInfoJson::describe(tour)).toJson().toStdString());
    Storage root = mdlStorage::OpenFileStorage(path("t.plr"));
    EXPECT_TRUE(root.OpenStorage("slides")->OpenStorage(" 10"));
    EXPECT_TRUE(root.OpenStorage("slides")->OpenStorage(" 11"));
    EXPECT_FALSE(root.OpenStorage("slides")->OpenStorage("10"));

    // Links are rebuilt in order, records read without a cursor stay without one.
    Slides* slides = back->slides();
    EXPECT_EQ(slides->Item(1)->PrevSlide(), nullptr);
    EXPECT_EQ(slides->Item(2)->PrevSlide(), slides->Item(1));
    EXPECT_EQ(slides->Item(11)->nextSlide(), nullptr);
    EXPECT_EQ(slides->Item(1)->myCursor(), nullptr);
    ASSERT_NE(slides->Item(2)->myCursor(), nullptr);
    EXPECT_EQ(back->CursorImages()->Item(QString("77"))->refCount(), 5);
}

TEST_F(TourFormatTest, ReadingThenSavingReproducesEveryStream) {
    TourBuilder build;
    Tour& tour = build.tour();
    fill(build, 3);
    save(tour, path("a.plr"));
    auto back = load(path("a.plr"));
    save(*back, path("b.plr"));
    expectSameStreams(mdlStorage::OpenFileStorage(path("a.plr")),
                      mdlStorage::OpenFileStorage(path("b.plr")));
}

// Rewrites the version at the start of "general".
void setVersion(const QString& file, qint16 major, qint16 minor) {
    Storage root = mdlStorage::OpenFileStorage(file);
    Stream general = root.CreateStream("general");
    general.WriteData(major);
    general.WriteData(minor);
    root.Commit(0);
}

TEST_F(TourFormatTest, OlderVersionsOmitTheMaskAndTheFont) {
    TourBuilder build;
    Tour& tour = build.tour();
    fill(build, 2);
    build.setVersion(0, 2);
    save(tour, path("v02.plr"));
    auto back = load(path("v02.plr"));
    EXPECT_EQ(back->Minor(), 2);
    EXPECT_FALSE(back->slides()->Item(1)->Masked());

    // Written as the program's version, the mask is kept; the tour itself is unchanged.
    {
        Storage root = mdlStorage::CreateFileStorage(path("v03.plr"), true, true, true);
        TourFormat::SaveTo(tour, root, {Tour::ProgramMajor, Tour::ProgramMinor});
        root.Commit(0);
    }
    EXPECT_EQ(tour.Minor(), 2);
    EXPECT_TRUE(load(path("v03.plr"))->slides()->Item(1)->Masked());

    TourBuilder old;
    StdFont font = old.tour().defFont();
    font.name = "Serif Font";
    old.setDefFont(font);
    old.setVersion(0, 1);
    save(old.tour(), path("v01.plr"));
    auto oldBack = load(path("v01.plr"));
    const Tour fresh;
    EXPECT_EQ(oldBack->defFont(), fresh.defFont());
}

TEST_F(TourFormatTest, NewerFilesAreRefusedBeforeAnythingElseIsRead) {
    TourBuilder build;
    Tour& tour = build.tour();
    fill(build, 1);
    save(tour, path("new.plr"));
    for (auto [major, minor] : {std::pair<qint16, qint16>{0, 4}, {1, 0}}) {
        setVersion(path("new.plr"), major, minor);
        TourBuilder target;
        try {
            TourFormat::ReadFrom(target, mdlStorage::OpenFileStorage(path("new.plr")));
            ADD_FAILURE() << "read a newer file";
        } catch (const PeloramaError& e) {
            EXPECT_EQ(e.number(), -2147220991);
            EXPECT_EQ(e.source(), "Pelora.Tour");
            EXPECT_EQ(e.description(),
                      "Fichier non lisible : version postérieure à celle du programme !");
        }
        EXPECT_EQ(target.tour().myName(), "Nouveau Tour");
    }
}

}  // namespace

namespace {

// The description's lines end with CR LF in the file, as the pages' scripts and other
// readers of the format expect, whatever the editor held; either reads back as one line
// break.
TEST_F(TourFormatTest, DescriptionLinesAreSavedWithCrLfAndReadWithEither) {
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    for (const QString& held : {QStringLiteral("Un tour\nsur deux lignes"),
                                QStringLiteral("Un tour\r\nsur deux lignes")}) {
        TourBuilder build;
        Tour& tour = build.tour();
        build.setDescription(held);
        save(tour, path("d.plr"));
        const QByteArray general =
            streamBytes(mdlStorage::OpenFileStorage(path("d.plr")), "general");
        EXPECT_TRUE(general.contains(utf16("Un tour\r\nsur deux lignes")));
        EXPECT_FALSE(general.contains(utf16("Un tour\nsur")));
        EXPECT_EQ(load(path("d.plr"))->description(), "Un tour\nsur deux lignes");
    }
}

}  // namespace
