#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <functional>

#include "ImagingTestImages.h"
#include "frame/PeloramaError.h"
#include "imaging/ModRgn.h"

namespace {

using namespace ImagingTestImages;

QByteArray bitmapBytes() {
    return ModRgn::Picture2Array(Picture::bitmap(noise(4, 3)));
}

QImage cursorImage() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int i = 0; i < 20; ++i) {
        image.setPixel(i / 2, i, qRgba(255, 255, 255, 255));
        image.setPixel(i / 2 + 1, i, qRgba(0, 0, 0, 255));
        image.setPixel(i / 2 + 2, i, qRgba(0, 0, 0, 128));  // soft shadow
    }
    return image;
}

QByteArray iconBytes() {
    return ModRgn::Picture2Array(ModRgn::IconToPicture(cursorImage(), QPoint(1, 2)));
}

QByteArray with16(QByteArray bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}
QByteArray with32(QByteArray bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Opaque pixels must come back exactly, transparent ones transparent, and partly
// transparent ones with their alpha and (nearly) their colour.
void expectSameIcon(const QImage& actual, const QImage& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QColor want = expected.pixelColor(x, y);
            const QColor got = actual.pixelColor(x, y);
            ASSERT_EQ(got.alpha(), want.alpha()) << x << "," << y;
            if (want.alpha() == 255) {
                ASSERT_EQ(got.rgb(), want.rgb()) << x << "," << y;
            } else if (want.alpha() > 0) {
                ASSERT_NEAR(got.red() + got.green() + got.blue(),
                            want.red() + want.green() + want.blue(), 6);
            }
        }
}

TEST(ModRgnBitmap, RoundTripsAsABitmapFileWithTheSamePixels) {
    const QImage image = noise(37, 23);
    const QByteArray bytes = ModRgn::Picture2Array(Picture::bitmap(image));
    ASSERT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);  // a screen's depth

    const Picture back = ModRgn::Array2Picture(bytes);
    EXPECT_EQ(back.kind(), Picture::Kind::Bitmap);
    EXPECT_EQ(rgb(back.image()), image);
}

// Captures are written by our own encoder, straight into a buffer of their size: the
// bytes must stay what Qt's writer made of them, so that stored pictures do not change.
TEST(ModRgnBitmap, ScreenPicturesAreTheBytesQtsWriterMakes) {
    QImage dense = noise(5, 3);
    dense.setDotsPerMeterX(5000);
    dense.setDotsPerMeterY(2835);
    const QImage cases[] = {noise(1, 1), noise(2, 5),   noise(3, 3),
                            dense,       noise(640, 9), paintedScreen(333, 201)};
    for (const QImage& image : cases) {
        SCOPED_TRACE(testing::Message() << image.width() << "x" << image.height());
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(image));
        EXPECT_EQ(ModRgn::Picture2Array(Picture::bitmap(image)), expected);
    }
}

TEST(ModRgnBitmap, KeepsThePicturesColourDepth) {
    QImage indexed(9, 4, QImage::Format_Indexed8);
    indexed.setColorCount(200);
    for (int i = 0; i < 200; ++i) indexed.setColor(i, qRgb(i, 255 - i, i / 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) indexed.setPixel(x, y, uint(x * 20 + y));
    QImage mono(9, 4, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    mono.setPixel(3, 2, 1);

    const struct {
        const char* name;
        QImage image;
        int bits;
    } cases[] = {{"indexed", indexed, 8}, {"mono", mono, 1}, {"rgb", noise(9, 4), 24}};
    for (const auto& c : cases) {
        const QByteArray bytes = ModRgn::Picture2Array(Picture::bitmap(c.image));
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), c.bits) << c.name;
        EXPECT_EQ(rgb(ModRgn::Array2Picture(bytes).image()), rgb(c.image)) << c.name;
    }
}

TEST(ModRgnIcon, CursorImageRoundTripsAsAnIconFile) {
    const Picture icon = ModRgn::IconToPicture(cursorImage(), QPoint(1, 2));
    EXPECT_EQ(icon.kind(), Picture::Kind::Icon);
    EXPECT_EQ(icon.hotSpot(), QPoint(1, 2));

    const QByteArray bytes = ModRgn::Picture2Array(icon);
    ASSERT_TRUE(bytes.startsWith(QByteArray("\0\0\1\0", 4)));

    const Picture back = ModRgn::Array2Picture(bytes);
    EXPECT_EQ(back.kind(), Picture::Kind::Icon);
    EXPECT_EQ(back.hotSpot(), QPoint(0, 0));  // an icon file has no room for it
    expectSameIcon(back.image(), cursorImage());
}

TEST(ModRgnIcon, CursorFileGivesItsHotSpot) {
    // A cursor file is an icon file of type 2 whose entry holds the hot spot.
    const QByteArray cursorFile = with16(with16(with16(iconBytes(), 2, 2), 10, 5), 12, 9);
    const Picture back = ModRgn::Array2Picture(cursorFile);
    EXPECT_EQ(back.kind(), Picture::Kind::Icon);
    EXPECT_EQ(back.hotSpot(), QPoint(5, 9));
    expectSameIcon(back.image(), cursorImage());
}

TEST(ModRgnIcon, NoCursorGivesNoPicture) {
    EXPECT_TRUE(ModRgn::IconToPicture(QImage(), QPoint(3, 3)).isNull());
}

TEST(ModRgnBytes, NoPictureAndNoBytesCorrespond) {
    EXPECT_TRUE(ModRgn::Picture2Array(Picture()).isEmpty());
    EXPECT_TRUE(ModRgn::Array2Picture(QByteArray()).isNull());
}

TEST(ModRgnBytes, TrailingBytesAreIgnored) {
    const QByteArray junk = QByteArray(1000, '\xAB') + "BM\0\0\1\0";
    for (const QByteArray& bytes : {bitmapBytes(), iconBytes()}) {
        const Picture plain = ModRgn::Array2Picture(bytes);
        const Picture padded = ModRgn::Array2Picture(bytes + junk);
        EXPECT_EQ(padded.kind(), plain.kind());
        EXPECT_EQ(padded.image(), plain.image());
    }
}

// Damaged or hostile picture bytes: each is refused as an invalid picture, without a
// crash and without allocating what the header claims.
struct BadBytesCase {
    const char* name;
    std::function<QByteArray()> make;
};

class ModRgnBadBytes : public ::testing::TestWithParam<BadBytesCase> {};

TEST_P(ModRgnBadBytes, AreAnInvalidPicture) {
    const QByteArray bytes = GetParam().make();
    try {
        const Picture picture = ModRgn::Array2Picture(bytes);
        ADD_FAILURE() << "decoded as " << picture.width() << " x " << picture.height();
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::InvalidPicture);
        EXPECT_EQ(e.description(), "Image incorrecte");
    }
}

constexpr int BitmapWidth = 18, BitmapHeight = 22, BitmapBits = 28, BitmapCompression = 30;
constexpr int IconCount = 4, IconEntryWidth = 6, IconEntryBytes = 14, IconEntryOffset = 18;
constexpr int IconImageWidth = 22 + 4;

INSTANTIATE_TEST_SUITE_P(
    Corpus, ModRgnBadBytes,
    ::testing::Values(
        BadBytesCase{"NotAPicture", [] { return QByteArray("plain text, no picture"); }},
        BadBytesCase{"PngIsNotAStoredFormat",
                     [] { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
        BadBytesCase{"BitmapMagicOnly", [] { return QByteArray("BM"); }},
        BadBytesCase{"BitmapFileHeaderOnly", [] { return bitmapBytes().left(14); }},
        BadBytesCase{"BitmapInfoHeaderCut", [] { return bitmapBytes().left(30); }},
        BadBytesCase{"BitmapLastRowMissing", [] { return bitmapBytes().chopped(12); }},
        BadBytesCase{"BitmapHugeWidth",
                     [] { return with32(bitmapBytes(), BitmapWidth, 1u << 30); }},
        BadBytesCase{"BitmapHugeHeight",
                     [] { return with32(bitmapBytes(), BitmapHeight, 100000); }},
        BadBytesCase{"BitmapNegativeWidth",
                     [] { return with32(bitmapBytes(), BitmapWidth, quint32(-4)); }},
        BadBytesCase{"BitmapZeroHeight", [] { return with32(bitmapBytes(), BitmapHeight, 0); }},
        BadBytesCase{"BitmapSmallestHeight",
                     [] { return with32(bitmapBytes(), BitmapHeight, 0x80000000u); }},
        BadBytesCase{"BitmapUnknownInfoHeader", [] { return with32(bitmapBytes(), 14, 1000); }},
        BadBytesCase{"BitmapOddBitCount", [] { return with16(bitmapBytes(), BitmapBits, 7); }},
        BadBytesCase{"BitmapUnknownCompression",
                     [] { return with32(bitmapBytes(), BitmapCompression, 9); }},
        BadBytesCase{"BitmapRunLengthClaimsHugeImage",
                     [] {
                         QByteArray b = with16(bitmapBytes(), BitmapBits, 8);
                         b = with32(b, BitmapCompression, 1);
                         b = with32(b, BitmapWidth, 30000);
                         return with32(b, BitmapHeight, 30000);
                     }},
        BadBytesCase{"IconDirectoryOnly", [] { return iconBytes().left(6); }},
        BadBytesCase{"IconWithoutImages", [] { return with16(iconBytes(), IconCount, 0); }},
        BadBytesCase{"IconImageOffsetBeyondEnd",
                     [] { return with32(iconBytes(), IconEntryOffset, 1000000000); }},
        BadBytesCase{"IconImageSizeBeyondEnd",
                     [] { return with32(iconBytes(), IconEntryBytes, 0xFFFFFFF0u); }},
        BadBytesCase{"IconTruncated", [] { return iconBytes().left(200); }},
        BadBytesCase{"IconWideImageHeader",
                     [] {
                         QByteArray b = iconBytes();
                         b[IconEntryWidth] = 0;  // "256 or more: see the image header"
                         return with32(b, IconImageWidth, 1u << 30);
                     }},
        BadBytesCase{"GifHugeScreen",
                     [] { return QByteArray("GIF89a\xFF\xFF\xFF\xFF\0\0\0", 13); }},
        BadBytesCase{"GifCut", [] { return QByteArray("GIF89a\x10"); }},
        BadBytesCase{"JpegGarbage",
                     [] { return QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(100, 'x'); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
