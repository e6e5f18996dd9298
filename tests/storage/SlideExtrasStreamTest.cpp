#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUndoStack>
#include <functional>

#include "common/ChildProcess.h"
#include "common/LogWatch.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/SlideExtrasStream.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"
#include "storage/TourFile.h"
#include "storage/TourInfoJson.h"
#include "storage/mdlStorage.h"

namespace {

using Button = SlideExtras::Button;
using Click = SlideExtras::Click;

SlideExtras clicked(QPoint at, Button button = Button::Left) {
    SlideExtras extras;
    extras.setClick(Click{at, button});
    return extras;
}

SlideExtras withOthers(SlideExtras extras, std::initializer_list<SlideExtras::Record> others) {
    for (const SlideExtras::Record& r : others) extras.addOtherRecord(r);
    return extras;
}

// ---- the bytes ----

// A slide holding only a click writes version 1.0, as before the later kinds.
TEST(SlideExtrasStreamTest, AClickIsStoredFieldByField) {
    EXPECT_EQ(dump(SlideExtrasStream::encode(clicked({-2, 300}, Button::Left))),
              dump(hexBytes("01 00 00 00  01 00 00 00"             // version 1.0, one record
                            "01 00  0a 00 00 00"                   // a click, 10 bytes
                            "fe ff ff ff  2c 01 00 00  01 00")));  // x, y, button
}

using Link = SlideExtras::Link;
using Highlight = SlideExtras::Highlight;
using HiddenArea = SlideExtras::HiddenArea;

// Each later kind, alone on a slide, field by field; its presence writes version 1.1.
TEST(SlideExtrasStreamTest, EachLaterKindIsStoredFieldByField) {
    SlideExtras timed;
    timed.setDisplayTime(2500);
    SlideExtras linked;
    linked.setLinks({Link{{10, 20, 30, 40}, Link::Target::Web, {}, "https://a.fr", true}});
    SlideExtras toSlide;
    toSlide.setLinks({Link{{-1, 2, 3, 4}, Link::Target::Slide, "17", {}, false}});
    SlideExtras framed;
    framed.setHighlights({Highlight{{1, 2, 3, 4}, 0x00FF00, 5, true}});
    SlideExtras hidden;
    hidden.setHiddenAreas({HiddenArea{{5, 6, 70, 80}, 9}});
    const struct {
        const char* name;
        SlideExtras value;
        const char* bytes;
    } cases[] = {
        {"display time", timed, "01 00 01 00 01 00 00 00  02 00 04 00 00 00  c4 09 00 00"},
        {"web link", linked,
         "01 00 01 00 01 00 00 00  03 00 22 00 00 00"
         "0a 00 00 00 14 00 00 00 1e 00 00 00 28 00 00 00  03 00 01 00"
         "0c 00 68 74 74 70 73 3a 2f 2f 61 2e 66 72"},
        {"link to a slide", toSlide,
         "01 00 01 00 01 00 00 00  03 00 18 00 00 00"
         "ff ff ff ff 02 00 00 00 03 00 00 00 04 00 00 00  02 00 00 00  02 00 31 37"},
        {"highlight", framed,
         "01 00 01 00 01 00 00 00  04 00 18 00 00 00"
         "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00  00 ff 00 00  05 00 01 00"},
        {"hidden area", hidden,
         "01 00 01 00 01 00 00 00  05 00 12 00 00 00"
         "05 00 00 00 06 00 00 00 46 00 00 00 50 00 00 00  09 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dump(SlideExtrasStream::encode(c.value)), dump(hexBytes(c.bytes)));
        EXPECT_EQ(SlideExtrasStream::decode(hexBytes(c.bytes)).extras, c.value);
    }
}

// Several of each kind keep their order, beside a click and records of unknown kinds.
TEST(SlideExtrasStreamTest, EveryKindTogetherReadsBackInOrder) {
    SlideExtras all = clicked({3, 3});
    all.setDisplayTime(600000);
    all.setLinks({Link{{0, 0, 5, 5}, Link::Target::NextSlide, {}, {}, true},
                  Link{{9, 9, 1, 1}, Link::Target::Web, {}, "mailto:x@y.fr", false},
                  Link{{2, 2, 8, 8}, Link::Target::Slide, "4", {}, true}});
    all.setHighlights(
        {Highlight{{1, 1, 9, 9}, 0x123456, 1, false}, Highlight{{20, 20, 9, 9}, 0xFF, 100, true}});
    all.setHiddenAreas({HiddenArea{{0, 0, 1, 1}, 2}, HiddenArea{{8, 8, 300, 20}, 200}});
    all.addOtherRecord({40, "zz"});
    const QByteArray bytes = SlideExtrasStream::encode(all);
    EXPECT_EQ(SlideExtrasStream::decode(bytes).extras, all);
    EXPECT_EQ(SlideExtrasStream::encode(SlideExtrasStream::decode(bytes).extras), bytes);
}

// Values a hostile file puts out of range are brought back in: a time within 0.5 s to
// 10 min, a thickness within 1 to 100, blocks within 2 to 200 pixels.
TEST(SlideExtrasStreamTest, LaterKindsAreBroughtWithinTheirRanges) {
    const SlideExtras read =
        SlideExtrasStream::decode(
            hexBytes("01 00 01 00 03 00 00 00"
                     "02 00 04 00 00 00  ff ff ff ff"
                     "04 00 18 00 00 00  00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"
                     "                   ff ff ff ff  00 00 ff ff"
                     "05 00 12 00 00 00  00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00  01 00"))
            .extras;
    EXPECT_EQ(read.displayTime(), SlideExtras::MaxDisplayTime);
    ASSERT_EQ(read.highlights().size(), 1);
    EXPECT_EQ(read.highlights()[0].color, 0xFFFFFF);
    EXPECT_EQ(read.highlights()[0].thickness, 1);
    ASSERT_EQ(read.hiddenAreas().size(), 1);
    EXPECT_EQ(read.hiddenAreas()[0].blockSize, 2);
}

// What a program of this version writes it reads back as it was, records of kinds it
// does not know included, and writes again byte for byte.
TEST(SlideExtrasStreamTest, EveryValueReadsBackAsWritten) {
    const SlideExtras values[] = {
        clicked({0, 0}),
        clicked({-32768, 32767}, Button::Middle),
        clicked({5, 6}, Button::Right),
        withOthers({}, {{12, QByteArray()}}),
        withOthers(clicked({1, 1}), {{0xFFFF, QByteArray(3, '\xAB')}, {0, "x"}, {12, "yz"}}),
    };
    for (const SlideExtras& value : values) {
        const QByteArray bytes = SlideExtrasStream::encode(value);
        const SlideExtrasStream::Decoded back = SlideExtrasStream::decode(bytes);
        EXPECT_EQ(back.extras, value) << dump(bytes);
        EXPECT_TRUE(back.newerVersion.isEmpty());
        EXPECT_EQ(SlideExtrasStream::encode(back.extras), bytes);
    }
}

// A later minor version adds record kinds: the click is read, the rest kept in order and
// written back unchanged.
TEST(SlideExtrasStreamTest, RecordsOfUnknownKindsAreKeptUnchanged) {
    const QByteArray later = hexBytes(
        "01 00 07 00  03 00 00 00"
        "09 00  04 00 00 00  de ad be ef"
        "01 00  0a 00 00 00  0a 00 00 00  14 00 00 00  02 00"
        "08 00  00 00 00 00");
    const SlideExtrasStream::Decoded read = SlideExtrasStream::decode(later);
    EXPECT_EQ(read.extras.click(), (Click{{10, 20}, Button::Right}));
    EXPECT_EQ(read.extras.otherRecords(),
              (QList<SlideExtras::Record>{{9, hexBytes("de ad be ef")}, {8, QByteArray()}}));
    const QByteArray written = SlideExtrasStream::encode(read.extras);
    EXPECT_TRUE(written.contains(hexBytes("09 00 04 00 00 00 de ad be ef 08 00 00 00 00 00")))
        << dump(written);
    EXPECT_EQ(SlideExtrasStream::decode(written).extras, read.extras);
}

// A later major version may have changed anything after its version: nothing of it is
// read, all of it is written back.
TEST(SlideExtrasStreamTest, ALaterMajorVersionIsKeptWhole) {
    const QByteArray later = hexBytes("02 00 01 00  ff ff ff ff  01 00");
    const SlideExtrasStream::Decoded read = SlideExtrasStream::decode(later);
    EXPECT_EQ(read.newerVersion, "2.1");
    EXPECT_FALSE(read.extras.click());
    EXPECT_TRUE(read.extras.otherRecords().isEmpty());
    EXPECT_EQ(SlideExtrasStream::encode(read.extras), later);
}

TEST(SlideExtrasStreamTest, ClicksAreBroughtWithinSixteenBits) {
    const SlideExtrasStream::Decoded read = SlideExtrasStream::decode(
        hexBytes("01 00 00 00  01 00 00 00  01 00 0a 00 00 00  ff ff ff 7f  00 00 00 80  01 00"));
    EXPECT_EQ(read.extras.click(), (Click{{32767, -32768}, Button::Left}));
}

// Bytes that are not such a stream are damage, whatever they announce, and are told by
// what is wrong; nothing announced is allocated before it is found in the bytes.
TEST(SlideExtrasStreamTest, HostileBytesAreDamage) {
    const struct {
        const char* name;
        const char* bytes;
        const char* detail;
    } cases[] = {
        {"nothing", "", "en-tête tronqué"},
        {"half a version", "01 00 00", "en-tête tronqué"},
        {"no count", "01 00 00 00 01 00", "en-tête tronqué"},
        {"version 0", "00 00 05 00 00 00 00 00", "version 0.5"},
        {"2^32-1 records", "01 00 00 00 ff ff ff ff 01 00 00 00 00 00",
         "4294967295 enregistrements"},
        {"a second record cut short", "01 00 00 00 02 00 00 00 0b 00 02 00 00 00 aa bb 0b 00 00 00",
         "enregistrement 2 tronqué"},
        {"a length of 2^31-1", "01 00 00 00 01 00 00 00 05 00 ff ff ff 7f 00",
         "2147483647 octets annoncés, 1 présents"},
        {"a length of 2^32-1", "01 00 00 00 01 00 00 00 05 00 ff ff ff ff",
         "4294967295 octets annoncés"},
        {"a length one past the end", "01 00 00 00 01 00 00 00 05 00 03 00 00 00 aa bb",
         "3 octets annoncés, 2 présents"},
        {"a click of 9 bytes",
         "01 00 00 00 01 00 00 00 01 00 09 00 00 00 00 00 00 00 00 00 00 00 01",
         "clic de 9 octets"},
        {"a click of 12 bytes",
         "01 00 00 00 01 00 00 00 01 00 0c 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00",
         "clic de 12 octets"},
        {"a click with no button",
         "01 00 00 00 01 00 00 00 01 00 0a 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "bouton de clic 0"},
        {"a click with two buttons",
         "01 00 00 00 01 00 00 00 01 00 0a 00 00 00 00 00 00 00 00 00 00 00 03 00",
         "bouton de clic 3"},
        {"two clicks",
         "01 00 00 00 02 00 00 00"
         "01 00 0a 00 00 00 00 00 00 00 00 00 00 00 01 00"
         "01 00 0a 00 00 00 00 00 00 00 00 00 00 00 01 00",
         "clic en double"},
        {"bytes after the last record", "01 00 00 00 00 00 00 00 00", "1 octets après"},
        {"two display times",
         "01 00 01 00 02 00 00 00 02 00 04 00 00 00 e8 03 00 00 02 00 04 00 00 00 e8 03 00 00",
         "durée en double"},
        {"a display time of 2 bytes", "01 00 01 00 01 00 00 00 02 00 02 00 00 00 e8 03",
         "durée de 2 octets"},
        {"a link to target 9",
         "01 00 01 00 01 00 00 00 03 00 16 00 00 00"
         "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 09 00 00 00 00 00",
         "cible de lien 9"},
        {"a link whose text runs past it",
         "01 00 01 00 01 00 00 00 03 00 17 00 00 00"
         "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 05 00 41",
         "texte de lien de 5 octets"},
        {"a link of 4 bytes", "01 00 01 00 01 00 00 00 03 00 04 00 00 00 00 00 00 00",
         "lien de 4 octets"},
        {"an empty highlight",
         "01 00 01 00 01 00 00 00 04 00 18 00 00 00"
         "00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 ff 00 00 00 03 00 00 00",
         "rectangle de 0 × 1"},
        {"a hidden area too wide",
         "01 00 01 00 01 00 00 00 05 00 12 00 00 00"
         "00 00 00 00 00 00 00 00 00 80 00 00 01 00 00 00 0c 00",
         "rectangle de 32768 × 1"},
        {"a hidden area of 17 bytes",
         "01 00 01 00 01 00 00 00 05 00 11 00 00 00"
         "00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 0c",
         "zone masquée de 17 octets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)SlideExtrasStream::decode(hexBytes(c.bytes));
            ADD_FAILURE() << "read";
        } catch (const PeloramaError& e) {
            EXPECT_TRUE(e.description().startsWith("Fichier endommagé : « extras » : "));
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.detail)))
                << e.description().toStdString();
        }
    }
}

// ---- in a tour file ----

class SlideExtrasFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    static std::unique_ptr<Tour> read(const QString& file) {
        TourFile::ReadResult read = TourFile::read(file);
        EXPECT_TRUE(read.tour) << read.error.toStdString();
        return std::move(read.tour);
    }

    static Storage item(const QString& file, int position) {
        return *mdlStorage::OpenFileStorage(file).OpenStorage("slides")->OpenStorage(
            QStringLiteral(" %1").arg(position));
    }

    static std::optional<QByteArray> extrasOf(const QString& file, int position) {
        std::optional<Stream> s = item(file, position).OpenStream("extras");
        if (!s) return std::nullopt;
        return s->ReadBuf(qint32(s->size()));
    }

    static void putExtras(const QString& file, int position, const QByteArray& bytes) {
        Storage root = mdlStorage::OpenFileStorage(file);
        Stream s = root.OpenStorage("slides")
                       ->OpenStorage(QStringLiteral(" %1").arg(position))
                       ->CreateStream("extras");
        s.SetSize(0);
        s.WriteBuf(bytes);
        root.Commit(0);
    }

    // Three colour slides: the first holds a click, the second a click and a record of
    // an unknown kind, the third nothing.
    QString writeTour() {
        TourBuilder build;
        Tour& tour = build.tour();
        for (const char* key : {"1", "2", "3"}) build.slide(build.addSlide(key)).Init();
        build.slide(tour.slides()->Item(1)).setExtras(clicked({12, -3}));
        build.slide(tour.slides()->Item(2))
            .setExtras(withOthers(clicked({400, 5}, Button::Right), {{77, "abc"}}));
        const QString file = path("t.plr");
        EXPECT_TRUE(TourFile::write(tour, file));
        return file;
    }

    QTemporaryDir dir;
};

// Every storage and stream below `a` is below `b` too, the streams byte for byte.
void expectSameTree(const Storage& a, const Storage& b, const QString& where = "") {
    for (const VBSTATSTG& e : a.Elements()) {
        const QString at = where + "/" + e.name;
        SCOPED_TRACE(at.toStdString());
        if (e.type == VBSTATSTG::Type::Stream) {
            std::optional<Stream> mine = a.OpenStream(e.name);
            std::optional<Stream> other = b.OpenStream(e.name);
            ASSERT_TRUE(other);
            EXPECT_EQ(dump(mine->ReadBuf(qint32(mine->size()))),
                      dump(other->ReadBuf(qint32(other->size()))));
        } else {
            std::optional<Storage> other = b.OpenStorage(e.name);
            ASSERT_TRUE(other);
            expectSameTree(*a.OpenStorage(e.name), *other, at);
        }
    }
}

// A tour that holds none of it is written as before the stream existed: a file saved
// then (slides with and without a cursor, texts, a mask, a colour slide, a copy), read
// and saved now, gives the same storages and streams, byte for byte, and no other.
TEST_F(SlideExtrasFileTest, ATourHoldingNothingIsSavedAsBefore) {
    const QString before = QStringLiteral(PELORAMA_TEST_DATA "/plain-tour.plr");
    auto tour = read(before);
    ASSERT_TRUE(tour);
    ASSERT_EQ(tour->slides()->Count(), 4);
    ASSERT_TRUE(TourFile::write(*tour, path("now.plr")));
    const Storage then = mdlStorage::OpenFileStorage(before);
    const Storage now = mdlStorage::OpenFileStorage(path("now.plr"));
    expectSameTree(then, now);
    expectSameTree(now, then);
}

// The stream is written for the slides that hold something, read back as it was, and
// written again unchanged by a save of what was read.
TEST_F(SlideExtrasFileTest, OnlySlidesHoldingSomethingHaveTheStream) {
    const QString file = writeTour();
    EXPECT_TRUE(extrasOf(file, 1));
    EXPECT_TRUE(extrasOf(file, 2));
    EXPECT_FALSE(extrasOf(file, 3));
    const QByteArray second = *extrasOf(file, 2);

    auto tour = read(file);
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->slides()->Item(1)->extras(), clicked({12, -3}));
    EXPECT_EQ(tour->slides()->Item(2)->extras(),
              withOthers(clicked({400, 5}, Button::Right), {{77, "abc"}}));
    EXPECT_TRUE(tour->slides()->Item(3)->extras().isEmpty());

    ASSERT_TRUE(TourFile::write(*tour, path("again.plr")));
    EXPECT_EQ(extrasOf(path("again.plr"), 2), second);
    EXPECT_FALSE(extrasOf(path("again.plr"), 3));

    // Forgetting the click of the first slide leaves nothing to store.
    tour->run(SlideEdits::setClick(*tour, tour->slides()->Item(1)->key(), std::nullopt));
    ASSERT_TRUE(TourFile::write(*tour, path("forgotten.plr")));
    EXPECT_FALSE(extrasOf(path("forgotten.plr"), 1));
}

// A later major version is not read: one line in the error log names the slide and the
// version, the tour opens, and the next save gives the stream back as it was.
TEST_F(SlideExtrasFileTest, ALaterMajorVersionIsLoggedOnceAndWrittenBack) {
    const QString file = writeTour();
    const QByteArray later = hexBytes("03 00 02 00 de ad be ef");
    putExtras(file, 2, later);
    const LogWatch log;
    auto tour = read(file);
    ASSERT_TRUE(tour);
    const QString added = log.added();
    EXPECT_EQ(added.count("Pile des appels"), 1) << added.toStdString();
    const QString line = added.section('\n', 0, 0);
    EXPECT_TRUE(line.contains(" Vue 2 : ")) << line.toStdString();
    EXPECT_TRUE(line.contains("3.2")) << line.toStdString();
    EXPECT_FALSE(tour->slides()->Item(2)->extras().click());

    ASSERT_TRUE(TourFile::write(*tour, path("saved.plr")));
    EXPECT_EQ(extrasOf(path("saved.plr"), 2), later);
}

// Damage in a slide's stream refuses the tour in the one line naming that slide, read in
// a child whose memory is bounded.
TEST_F(SlideExtrasFileTest, DamageNamesTheSlide) {
    // Counts and lengths past the end are in the hostile tour files; here, a header cut
    // short and a stream larger than any slide needs, whatever it announces.
    const QByteArray cases[] = {
        hexBytes("01 00"),
        QByteArray(SlideExtrasStream::MaxBytes + 1, '\0').replace(0, 4, hexBytes("01 00 00 00")),
    };
    const QString file = writeTour();
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(dump(bytes.left(16)));
        putExtras(file, 3, bytes);
        const ChildRun run = runInChild([&] {
            limitAddressSpace(300 << 20);
            return TourFile::read(file).error.toUtf8();
        });
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(QString::fromUtf8(run.output), file + " est endommagé : diapositive 3 illisible");
    }
}

// --info tells the click of the slides that hold one, and nothing of the others.
TEST_F(SlideExtrasFileTest, InfoShowsTheClick) {
    auto tour = read(writeTour());
    ASSERT_TRUE(tour);
    const QJsonArray slides = TourInfoJson::describe(*tour)["slides"].toArray();
    EXPECT_EQ(slides[0]["click"].toObject(),
              (QJsonObject{{"x", 12}, {"y", -3}, {"button", "left"}}));
    EXPECT_EQ(slides[1]["click"].toObject(),
              (QJsonObject{{"x", 400}, {"y", 5}, {"button", "right"}}));
    EXPECT_FALSE(slides[2].toObject().contains("click"));
}

// Each edit of a later kind, and its undo and redo, saves exactly the stream its value
// encodes; a slide left holding nothing stores no stream.
TEST_F(SlideExtrasFileTest, EachEditIsSavedAsItsValue) {
    auto tour = read(writeTour());
    ASSERT_TRUE(tour);
    Tour& t = *tour;
    const QString key = t.slides()->Item(3)->key();
    const Link web{{10, 10, 50, 20}, Link::Target::Web, {}, "https://exemple.fr/aide", true};
    Link moved = web;
    moved.area.moveTo(30, 40);
    Link resized = moved;
    resized.area.setSize({80, 25});
    const Link toSlide{resized.area, Link::Target::Slide, t.slides()->Item(1)->key(), {}, false};
    const Highlight frame{{100, 100, 40, 40}, 0x0000FF, 3, false};
    Highlight recoloured = frame;
    recoloured.color = 0x00FF00;
    recoloured.dimOutside = true;
    const HiddenArea secret{{5, 5, 60, 14}, 12};
    HiddenArea wider = secret;
    wider.area.setWidth(90);

    QUndoStack& undo = *t.undoStack();
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* undoText;  // of the step just run; empty for undo and redo
        SlideExtras expected;
    };
    const auto with = [](std::optional<int> time, QList<Link> links, QList<Highlight> frames,
                         QList<HiddenArea> hidden) {
        SlideExtras e;
        e.setDisplayTime(time);
        e.setLinks(links);
        e.setHighlights(frames);
        e.setHiddenAreas(hidden);
        return e;
    };
    const Step steps[] = {
        {"add a link", [&] { t.run(SlideEdits::addLink(t, key, web)); }, "l'ajout du lien",
         with({}, {web}, {}, {})},
        {"move it", [&] { t.run(SlideEdits::changeLink(t, key, 0, moved)); },
         "le déplacement du lien", with({}, {moved}, {}, {})},
        {"resize it", [&] { t.run(SlideEdits::changeLink(t, key, 0, resized)); },
         "le déplacement du lien", with({}, {resized}, {}, {})},
        {"point it at a slide", [&] { t.run(SlideEdits::changeLink(t, key, 0, toSlide)); },
         "la modification du lien", with({}, {toSlide}, {}, {})},
        {"add a highlight", [&] { t.run(SlideEdits::addHighlight(t, key, frame)); },
         "l'ajout du cadre", with({}, {toSlide}, {frame}, {})},
        {"change its colour", [&] { t.run(SlideEdits::changeHighlight(t, key, 0, recoloured)); },
         "la modification du cadre", with({}, {toSlide}, {recoloured}, {})},
        {"add a hidden area", [&] { t.run(SlideEdits::addHiddenArea(t, key, secret)); },
         "l'ajout de la zone masquée", with({}, {toSlide}, {recoloured}, {secret})},
        {"widen it", [&] { t.run(SlideEdits::changeHiddenArea(t, key, 0, wider)); },
         "le déplacement de la zone masquée", with({}, {toSlide}, {recoloured}, {wider})},
        {"fix the time", [&] { t.run(SlideEdits::setDisplayTime(t, key, 3000)); },
         "la durée de la vue", with(3000, {toSlide}, {recoloured}, {wider})},
        {"delete the link", [&] { t.run(SlideEdits::removeLink(t, key, 0)); },
         "la suppression du lien", with(3000, {}, {recoloured}, {wider})},
        {"undo", [&] { undo.undo(); }, "", with(3000, {toSlide}, {recoloured}, {wider})},
        {"redo", [&] { undo.redo(); }, "", with(3000, {}, {recoloured}, {wider})},
        {"delete the highlight", [&] { t.run(SlideEdits::removeHighlight(t, key, 0)); },
         "la suppression du cadre", with(3000, {}, {}, {wider})},
        {"delete the hidden area", [&] { t.run(SlideEdits::removeHiddenArea(t, key, 0)); },
         "la suppression de la zone masquée", with(3000, {}, {}, {})},
        {"automatic time", [&] { t.run(SlideEdits::setDisplayTime(t, key, std::nullopt)); },
         "la durée de la vue", SlideExtras()},
        {"undo", [&] { undo.undo(); }, "", with(3000, {}, {}, {})},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        if (*step.undoText) {
            EXPECT_EQ(undo.undoText(), QString::fromUtf8(step.undoText));
        }
        EXPECT_EQ(t.slides()->Item(key)->extras(), step.expected);
        const QString file = path(QStringLiteral("step%1.plr").arg(++n));
        ASSERT_TRUE(TourFile::write(t, file));
        const std::optional<QByteArray> stored = extrasOf(file, 3);
        if (step.expected.isEmpty())
            EXPECT_FALSE(stored);
        else
            EXPECT_EQ(dump(stored.value_or("absent")),
                      dump(SlideExtrasStream::encode(step.expected)));
        auto back = read(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->slides()->Item(3)->extras(), step.expected);
    }
    while (undo.canUndo()) undo.undo();
    ASSERT_TRUE(TourFile::write(t, path("undone.plr")));
    EXPECT_FALSE(extrasOf(path("undone.plr"), 3));
}

// --info reports the display time, links, highlights and hidden areas it stores.
TEST_F(SlideExtrasFileTest, InfoShowsTheLaterKinds) {
    auto tour = read(writeTour());
    ASSERT_TRUE(tour);
    const QString key = tour->slides()->Item(3)->key();
    tour->run(SlideEdits::setDisplayTime(*tour, key, 1500));
    tour->run(SlideEdits::addLink(
        *tour, key, Link{{1, 2, 3, 4}, Link::Target::Web, {}, "https://exemple.fr", true}));
    tour->run(SlideEdits::addHighlight(*tour, key, Highlight{{5, 6, 7, 8}, 0xFF, 3, true}));
    tour->run(SlideEdits::addHiddenArea(*tour, key, HiddenArea{{9, 10, 11, 12}, 12}));
    ASSERT_TRUE(TourFile::write(*tour, path("marked.plr")));
    auto again = read(path("marked.plr"));
    ASSERT_TRUE(again);
    const QJsonObject slide = TourInfoJson::describe(*again)["slides"].toArray()[2].toObject();
    EXPECT_EQ(slide["displayTime"].toInt(), 1500);
    EXPECT_EQ(slide["links"].toArray(), (QJsonArray{QJsonObject{{"area", QJsonArray{1, 2, 3, 4}},
                                                                {"waitForClick", true},
                                                                {"target", "web"},
                                                                {"url", "https://exemple.fr"}}}));
    EXPECT_EQ(slide["highlights"].toArray()[0].toObject()["dimOutside"].toBool(), true);
    EXPECT_EQ(slide["hiddenAreas"].toArray(),
              (QJsonArray{QJsonObject{{"area", QJsonArray{9, 10, 11, 12}}, {"blockSize", 12}}}));
    EXPECT_FALSE(
        TourInfoJson::describe(*again)["slides"].toArray()[0].toObject().contains("hiddenAreas"));
}

}  // namespace
