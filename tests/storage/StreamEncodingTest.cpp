#include <QList>
#include <QtEndian>
#include <functional>
#include <limits>

#include "StorageTestSupport.h"
#include "storage/StgError.h"

namespace {

class StreamEncodingTest : public StorageFileTest {};

struct WriteCase {
    const char* what;
    std::function<void(Stream&)> write;
    const char* bytes;
};

TEST_F(StreamEncodingTest, EachValueTypeWritesItsExactBytes) {
    const WriteCase cases[] = {
        {"text abc", [](Stream& s) { s.WriteData(QStringLiteral("abc")); },
         "03 00 00 00 61 00 62 00 63 00"},
        {"empty text", [](Stream& s) { s.WriteData(QString()); }, "00 00 00 00"},
        {"text beyond Latin-1 and the BMP",
         [](Stream& s) { s.WriteData(QString::fromUtf8("é€😀")); },
         "04 00 00 00 e9 00 ac 20 3d d8 00 de"},
        {"32-bit", [](Stream& s) { s.WriteData(qint32(-2)); }, "fe ff ff ff"},
        {"32-bit colour", [](Stream& s) { s.WriteData(qint32(0x00FFFF80)); }, "80 ff ff 00"},
        {"16-bit", [](Stream& s) { s.WriteData(qint16(640)); }, "80 02"},
        {"16-bit negative", [](Stream& s) { s.WriteData(qint16(-1)); }, "ff ff"},
        {"true", [](Stream& s) { s.WriteData(true); }, "ff ff"},
        {"false", [](Stream& s) { s.WriteData(false); }, "00 00"},
        {"byte", [](Stream& s) { s.WriteData(quint8(0xAB)); }, "ab"},
        {"single", [](Stream& s) { s.WriteData(1.5f); }, "00 00 c0 3f"},
        {"double", [](Stream& s) { s.WriteData(-2.0); }, "00 00 00 00 00 00 00 c0"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stream s = streamWith({});
        c.write(s);
        EXPECT_EQ(contentOf(s), hexBytes(c.bytes));
        EXPECT_EQ(s.position(), s.size());
    }
}

TEST_F(StreamEncodingTest, MixedSequenceReadsBackInOrder) {
    Stream s = streamWith({});
    const QString rtf = QStringLiteral("{\\rtf1 Texte accentué}");
    s.WriteData(qint16(0));
    s.WriteData(qint16(3));
    s.WriteData(rtf);
    s.WriteData(QString());
    s.WriteData(qint32(std::numeric_limits<qint32>::min()));
    s.WriteData(true);
    s.WriteData(quint8(7));
    s.WriteData(0.1f);
    s.WriteData(3.141592653589793);
    s.WriteData(false);
    s.SSeek(0);
    EXPECT_EQ(s.ReadData<qint16>(), 0);
    EXPECT_EQ(s.ReadData<qint16>(), 3);
    EXPECT_EQ(s.ReadData<QString>(), rtf);
    EXPECT_EQ(s.ReadData<QString>(), QString());
    EXPECT_EQ(s.ReadData<qint32>(), std::numeric_limits<qint32>::min());
    EXPECT_TRUE(s.ReadData<bool>());
    EXPECT_EQ(s.ReadData<quint8>(), 7);
    EXPECT_EQ(s.ReadData<float>(), 0.1f);
    EXPECT_EQ(s.ReadData<double>(), 3.141592653589793);
    EXPECT_FALSE(s.ReadData<bool>());
    EXPECT_EQ(s.position(), s.size());
}

// A large stream stays in the file once opened and is read a few bytes ahead at a time:
// texts of every length around that reach, and values that straddle its end, must come
// back whole, in order, and again after a seek back.
TEST_F(StreamEncodingTest, ValuesReadOneByOneFromAStreamLeftInTheFileComeBackInOrder) {
    QList<QString> texts;
    {
        Storage root = newFile(QStringLiteral("large.plr"));
        Stream s = root.CreateStream(QStringLiteral("record"));
        for (int length = 0; length < 140; ++length) {
            texts.append(QString(length, QChar(u'a' + length % 26)));
            s.WriteData(texts.last());
            s.WriteData(qint16(length));
            s.WriteData(qint32(-length));
            s.WriteData(length % 2 == 0);
        }
        ASSERT_GT(s.size(), 4096);  // beyond the small streams, left in the file when read
        root.Commit();
    }
    Storage root = mdlStorage::OpenFileStorage(path(QStringLiteral("large.plr")));
    std::optional<Stream> s = root.OpenStream(QStringLiteral("record"));
    ASSERT_TRUE(s);
    for (int pass = 0; pass < 2; ++pass) {
        s->SSeek(0);
        for (int length = 0; length < 140; ++length) {
            SCOPED_TRACE(length);
            EXPECT_EQ(s->ReadData<QString>(), texts[length]);
            EXPECT_EQ(s->ReadData<qint16>(), length);
            EXPECT_EQ(s->ReadData<qint32>(), -length);
            EXPECT_EQ(s->ReadData<bool>(), length % 2 == 0);
        }
        EXPECT_EQ(s->position(), s->size());
        EXPECT_EQ(s->ReadData<qint32>(), 0);  // past the end: zeros, as in memory
    }
}

TEST_F(StreamEncodingTest, BooleanReadsAnyNonZeroValueAsTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"01 00", true}, {"00 80", true}, {"ff ff", true}, {"00 00", false}};
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        Stream s = streamWith(hexBytes(bytes));
        EXPECT_EQ(s.ReadData<bool>(), expected);
        EXPECT_EQ(s.position(), 2);
    }
}

TEST_F(StreamEncodingTest, TextWithZeroOrNegativeCountConsumesOnlyTheCount) {
    for (const char* count : {"00 00 00 00", "ff ff ff ff", "00 00 00 80"}) {
        SCOPED_TRACE(count);
        Stream s = streamWith(hexBytes(count) + hexBytes("41 00 42 00"));
        EXPECT_EQ(s.ReadData<QString>(), QString());
        EXPECT_EQ(s.position(), 4);
        EXPECT_EQ(s.ReadData<qint16>(), 0x41);
    }
}

struct ShortCase {
    const char* what;
    const char* bytes;
    std::function<void(Stream&)> check;
};

// What is missing at the end of a stream reads as zeros; nothing fails, and the position
// stops at the end.
TEST_F(StreamEncodingTest, ShortReadsFillTheMissingBytesWithZeros) {
    const ShortCase cases[] = {
        {"16-bit from one byte", "34", [](Stream& s) { EXPECT_EQ(s.ReadData<qint16>(), 0x34); }},
        {"32-bit from three bytes", "aa bb cc",
         [](Stream& s) { EXPECT_EQ(s.ReadData<qint32>(), 0x00CCBBAA); }},
        {"32-bit from nothing", "", [](Stream& s) { EXPECT_EQ(s.ReadData<qint32>(), 0); }},
        {"Boolean from nothing", "", [](Stream& s) { EXPECT_FALSE(s.ReadData<bool>()); }},
        {"double from four bytes", "00 00 00 00",
         [](Stream& s) { EXPECT_EQ(s.ReadData<double>(), 0.0); }},
        {"text with a cut count", "02 00",
         [](Stream& s) { EXPECT_EQ(s.ReadData<QString>(), QString()); }},
        {"text count beyond the stream", "ff ff ff 7f 61 00 62 00",
         [](Stream& s) { EXPECT_EQ(s.ReadData<QString>(), QStringLiteral("ab")); }},
        {"text ending on half a character", "03 00 00 00 61 00 62",
         [](Stream& s) { EXPECT_EQ(s.ReadData<QString>(), QStringLiteral("ab")); }},
        {"value after the end", "01 00",
         [](Stream& s) {
             s.ReadData<qint16>();
             EXPECT_EQ(s.ReadData<qint32>(), 0);
             EXPECT_EQ(s.ReadData<QString>(), QString());
         }},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stream s = streamWith(hexBytes(c.bytes));
        c.check(s);
        EXPECT_EQ(s.position(), s.size());
    }
}

TEST_F(StreamEncodingTest, BuffersCarryNoPrefixAndReadNoFurtherThanTheStream) {
    Stream s = streamWith({});
    EXPECT_EQ(s.WriteBuf(QByteArray("0123456789")), 10);
    EXPECT_EQ(contentOf(s), QByteArray("0123456789"));

    s.SSeek(0);
    EXPECT_EQ(s.ReadBuf(4), QByteArray("0123"));
    EXPECT_EQ(s.position(), 4);
    // A damaged size field cannot make us allocate more than the stream holds.
    EXPECT_EQ(s.ReadBuf(std::numeric_limits<qint32>::max()), QByteArray("456789"));
    EXPECT_EQ(s.position(), 10);
    EXPECT_TRUE(s.ReadBuf(5).isEmpty());
    s.SSeek(0);
    EXPECT_TRUE(s.ReadBuf(0).isEmpty());
    EXPECT_TRUE(s.ReadBuf(-7).isEmpty());
    EXPECT_EQ(s.position(), 0);
}

TEST_F(StreamEncodingTest, WritingOverwritesInPlaceAndFillsGapsWithZeros) {
    Stream s = streamWith(QByteArray("abcdef"));
    s.SSeek(2);
    s.WriteData(qint16(0x5958));
    EXPECT_EQ(contentOf(s), QByteArray("abXYef"));
    s.SSeek(8);
    s.WriteData(quint8('z'));
    EXPECT_EQ(contentOf(s), QByteArray("abXYef\0\0z", 9));
    s.SetSize(3);
    EXPECT_EQ(contentOf(s), QByteArray("abX"));
}

TEST_F(StreamEncodingTest, HandleWithoutStreamRaisesInsteadOfCrashing) {
    Stream none;
    EXPECT_TRUE(none.isNull());
    const std::function<void()> uses[] = {
        [&] { none.WriteData(qint32(1)); }, [&] { none.ReadData<QString>(); },
        [&] { none.ReadBuf(3); },           [&] { none.WriteBuf(QByteArray("x")); },
        [&] { none.ReadObject(); },         [&] { none.SSeek(0); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const PeloramaError& e) {
            EXPECT_EQ(e.number(), StgError::ObjectNotSet);
        }
    }
}

TEST_F(StreamEncodingTest, PositionsOutsideTheFormatAreRefused) {
    Stream s = streamWith(QByteArray("x"));
    EXPECT_THROW(s.SSeek(-1), PeloramaError);
    EXPECT_THROW(s.SSeek(qint64(1) << 40), PeloramaError);
    EXPECT_EQ(s.position(), 0);
}

}  // namespace
