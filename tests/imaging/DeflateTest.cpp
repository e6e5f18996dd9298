#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>

#include "ImagingTestImages.h"
#include "imaging/CompressedImage.h"
#include "imaging/Deflate.h"
#include "imaging/ModRgn.h"
#include "imaging/ZlibCompressor.h"

namespace {

using namespace ImagingTestImages;

QByteArray bitmapBytes(const QImage& image) {
    return ModRgn::Picture2Array(Picture::bitmap(image));
}

QByteArray noiseBytes(int size) {
    const QImage image = noise(size / 4 + 1, 4);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), size);
}

// What zlib's own compress wrote into every tour so far.
QByteArray zlibStream(const QByteArray& bytes, int level = Z_DEFAULT_COMPRESSION) {
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    EXPECT_EQ(
        compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                  reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), level),
        Z_OK);
    out.truncate(qsizetype(length));
    return out;
}

std::optional<QByteArray> zlibUncompress(const QByteArray& stream, qint64 size) {
    QByteArray out(qsizetype(size + 1), Qt::Uninitialized);
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.constData()),
                   uLong(stream.size())) != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

struct StreamCase {
    const char* name;
    QByteArray bytes;
};

std::vector<StreamCase> streamCases() {
    return {{"Empty", QByteArray()},
            {"OneByte", QByteArray("B")},
            {"PaintedScreen", bitmapBytes(paintedScreen(800, 600))},
            {"Noise", noiseBytes(200000)}};
}

// Both of our readers give `bytes` back from `stream`.
void expectOurReadersGive(const QByteArray& stream, const QByteArray& bytes) {
    EXPECT_EQ(Deflate::zlibInflateExactly(stream, bytes.size()), bytes);
    QByteArray back = stream;
    ZlibCompressor compressor;
    ASSERT_EQ(compressor.DecompressData(back, qint32(bytes.size())), Z_OK);
    EXPECT_EQ(back, bytes);
}

class WrittenStream : public ::testing::TestWithParam<StreamCase> {};

// The streams we write are plain zlib: any reader of tour files, zlib first, reads them.
TEST_P(WrittenStream, ReadsBackByteForByteThroughZlibAndOurReader) {
    const QByteArray& original = GetParam().bytes;
    ZlibCompressor compressor;
    QByteArray stream = original;
    ASSERT_EQ(compressor.CompressData(stream), Z_OK);
    // zlib's header for its default level, as our streams always had.
    ASSERT_GE(stream.size(), 2);
    EXPECT_EQ(quint8(stream[0]), 0x78);
    EXPECT_EQ(quint8(stream[1]), 0x9C);

    EXPECT_EQ(zlibUncompress(stream, original.size()), original);
    expectOurReadersGive(stream, original);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WrittenStream, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// At the same level a screen's stream is about as large as zlib's: tours do not grow.
TEST(Deflate, WritesScreensAboutAsSmallAsZlibAtTheSameLevel) {
    for (const QSize size : {QSize(1280, 800), QSize(1366, 768)}) {
        const QByteArray bytes = bitmapBytes(paintedScreen(size.width(), size.height()));
        EXPECT_LE(Deflate::zlibCompress(bytes).size(), zlibStream(bytes).size() * 102 / 100);
    }
}

// Tours written before were compressed by zlib, at its default level; other programs may
// have used any level. They read as they always did.
TEST(Deflate, ZlibStreamsOfEveryLevelReadTheSame) {
    QImage pointer(24, 24, QImage::Format_ARGB32);
    pointer.fill(qRgba(0, 0, 0, 0));
    QPainter(&pointer).fillRect(2, 2, 12, 18, QColor(255, 255, 255));
    const Picture pictures[] = {Picture::bitmap(paintedScreen(320, 240)),
                                ModRgn::IconToPicture(pointer, QPoint(2, 2))};
    for (const Picture& picture : pictures) {
        const QByteArray bytes = ModRgn::Picture2Array(picture);
        for (int level = Z_DEFAULT_COMPRESSION; level <= 9; ++level) {
            SCOPED_TRACE(testing::Message() << int(picture.kind()) << " level " << level);
            const QByteArray stream = zlibStream(bytes, level);
            expectOurReadersGive(stream, bytes);

            const CompressedImage stored{stream, qint32(stream.size()), qint32(bytes.size())};
            const Picture read = stored.toPicture();
            EXPECT_EQ(read.kind(), picture.kind());
            EXPECT_EQ(read.image().convertToFormat(picture.image().format()), picture.image());
            EXPECT_EQ(stored.header().declaredSize(), picture.size());
        }
    }
}

// zlib stops at the stream's end and ignores what follows it; so do we.
TEST(Deflate, DataAfterTheStreamIsIgnored) {
    const Picture picture = Picture::bitmap(noise(33, 7));
    const QByteArray bytes = ModRgn::Picture2Array(picture);
    const QByteArray stream = zlibStream(bytes) + QByteArray("after the end");

    expectOurReadersGive(stream, bytes);
    const CompressedImage stored{stream, qint32(stream.size()), qint32(bytes.size())};
    EXPECT_EQ(stored.toPicture().image(), picture.image());
}

// A size stored larger than the data (the inflater is told only a bound) still reads.
TEST(Deflate, AStreamShorterThanItsRoomReads) {
    const QByteArray bytes = bitmapBytes(paintedScreen(100, 80));
    QByteArray back = zlibStream(bytes);
    ZlibCompressor compressor;
    ASSERT_EQ(compressor.DecompressData(back, qint32(bytes.size()) * 3), Z_OK);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(Deflate::zlibInflateAtMost(zlibStream(bytes), bytes.size() * 3), bytes);
}

// Exactly means exactly: a stream that holds more or less than asked, or is damaged,
// gives nothing (and the callers ask zlib, which tells why).
TEST(Deflate, InflatingExactlyRefusesEveryOtherStream) {
    const QByteArray bytes = bitmapBytes(noise(40, 30));
    const QByteArray stream = Deflate::zlibCompress(bytes);
    QByteArray flipped = stream;
    flipped[flipped.size() / 2] = char(~flipped[flipped.size() / 2]);
    QByteArray badCheck = stream;
    badCheck[badCheck.size() - 1] = char(badCheck[badCheck.size() - 1] ^ 1);
    const struct {
        const char* what;
        QByteArray stream;
        qint64 size;
    } cases[] = {
        {"longer than asked", stream, bytes.size() - 1},
        {"shorter than asked", stream, bytes.size() + 1},
        {"truncated", stream.first(stream.size() - 10), bytes.size()},
        {"cut in its header", stream.first(1), bytes.size()},
        {"nothing", QByteArray(), bytes.size()},
        {"damaged", flipped, bytes.size()},
        {"wrong check value", badCheck, bytes.size()},
        {"a negative size", stream, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Deflate::zlibInflateExactly(c.stream, c.size).has_value());
    }
    EXPECT_FALSE(Deflate::zlibInflateAtMost(stream, bytes.size() - 1).has_value());
    EXPECT_FALSE(Deflate::zlibInflateAtMost(flipped, bytes.size()).has_value());
}

// A capture too large to keep beside its bytes is inflated row by row through zlib: the
// same picture.
TEST(Deflate, ACaptureBeyondTheDecodingBudgetStillReads) {
    const QSize size(6000, 4000);
    const qint64 rowBytes = size.width() * 3;
    // The first row stored, the bottom one, is grey; the others black.
    const QByteArray head =
        bitmapHeader(size.width(), size.height()) + QByteArray(qsizetype(rowBytes), '\x80');
    const qint64 total = 54 + rowBytes * size.height();
    const QByteArray stream = inflatingTo(head, total);
    const CompressedImage stored{stream, qint32(stream.size()), qint32(total)};
    const QImage image = stored.toPicture().image();
    ASSERT_EQ(image.size(), size);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, size.height() - 1), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), qRgb(128, 128, 128));
}

}  // namespace
