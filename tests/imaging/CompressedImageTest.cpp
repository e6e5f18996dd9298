#include <gtest/gtest.h>
#include <zlib.h>

#include "ImagingTestImages.h"
#include "common/ChildProcess.h"
#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
#include "imaging/Deflate.h"
#include "imaging/ModRgn.h"
#include "imaging/ZlibCompressor.h"

namespace {

using namespace ImagingTestImages;

TEST(CompressedImage, StoresTheZlibStreamOfThePictureBytesWithBothSizes) {
    const Picture capture = Picture::bitmap(screenLike(320, 200));
    const CompressedImage stored = CompressedImage::fromPicture(capture);

    const QByteArray pictureBytes = ModRgn::Picture2Array(capture);
    EXPECT_EQ(stored.originalSize, pictureBytes.size());
    EXPECT_EQ(stored.compressedSize, stored.data.size());
    EXPECT_LT(stored.compressedSize, stored.originalSize);

    // What any reader of the tour file does: uncompress with the stored size.
    QByteArray bytes = stored.data;
    ZlibCompressor compressor;
    ASSERT_EQ(compressor.DecompressData(bytes, stored.originalSize), Z_OK);
    EXPECT_EQ(bytes, pictureBytes);
}

TEST(CompressedImage, GivesBackTheSamePicture) {
    const Picture capture = Picture::bitmap(noise(64, 48));
    const Picture back = CompressedImage::fromPicture(capture).toPicture();
    EXPECT_EQ(back.kind(), Picture::Kind::Bitmap);
    EXPECT_EQ(rgb(back.image()), capture.image());

    QImage cursor(16, 16, QImage::Format_ARGB32);
    cursor.fill(qRgba(255, 0, 0, 255));
    const Picture icon = ModRgn::IconToPicture(cursor, QPoint(4, 4));
    const Picture iconBack = CompressedImage::fromPicture(icon).toPicture();
    EXPECT_EQ(iconBack.kind(), Picture::Kind::Icon);
    EXPECT_EQ(iconBack.image().convertToFormat(QImage::Format_ARGB32), cursor);
}

// Captures are decoded by a direct path; it must give exactly what the general decoder
// gives, whatever the row padding.
// The bytes of a 24-bit bitmap whose rows are stored from the top (a negative height), as
// other programs may write them.
QByteArray topDownBitmap(const QImage& image) {
    QByteArray bytes = bitmapHeader(image.width(), -image.height());
    const qint64 rowBytes = (qint64(image.width()) * 24 + 31) / 32 * 4;
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row[3 * x] = char(qBlue(p));
            row[3 * x + 1] = char(qGreen(p));
            row[3 * x + 2] = char(qRed(p));
        }
        bytes += row;
    }
    return bytes;
}

// A picture is inflated into its image's own memory and turned into pixels there: every
// size (a few pixels wide, odd widths, rows stored from the bottom or from the top) gives
// exactly its pixels.
TEST(CompressedImage, EverySizeAndRowOrderGivesItsOwnPixels) {
    const QSize sizes[] = {{1, 5},     {2, 3},      {3, 1},   {5, 7},      {33, 17},
                           {640, 400}, {1280, 800}, {7, 900}, {1920, 1080}};
    int seed = 0;
    for (const QSize size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        QImage image = noise(size.width(), size.height());
        image.setPixel(0, 0, qRgb(++seed, 0, 0));
        EXPECT_EQ(rgb(CompressedImage::fromPicture(Picture::bitmap(image)).toPicture().image()),
                  image);
        const QByteArray topDown = topDownBitmap(image);
        const QByteArray stream = Deflate::zlibCompress(topDown);
        const CompressedImage stored{stream, qint32(stream.size()), qint32(topDown.size())};
        EXPECT_EQ(rgb(stored.toPicture().image()), image);
    }
}

TEST(CompressedImage, CapturesDecodeAsTheGeneralDecoderReadsThem) {
    const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 7}, {17, 4}, {640, 9}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const Picture capture = Picture::bitmap(noise(size.width(), size.height()));
        const Picture direct = CompressedImage::fromPicture(capture).toPicture();
        const Picture general = ModRgn::Array2Picture(ModRgn::Picture2Array(capture));
        EXPECT_EQ(direct.kind(), Picture::Kind::Bitmap);
        EXPECT_EQ(direct.image().format(), general.image().format());
        EXPECT_EQ(direct.image(), general.image());
        EXPECT_EQ(rgb(direct.image()), capture.image());
    }
}

// Picture bytes may carry a few bytes after the image, counted in their stored size (the
// memory block they were saved from was larger than the data): they read as the image.
TEST(CompressedImage, BytesAfterThePixelsCountedInTheSizeReadAsTheImage) {
    for (const QImage& image : {noise(9, 5), noise(300, 200)}) {
        const QByteArray pixels = ModRgn::Picture2Array(Picture::bitmap(image));
        QByteArray longer = pixels + QByteArray("tail");
        ZlibCompressor compressor;
        ASSERT_EQ(compressor.CompressData(longer), Z_OK);
        const CompressedImage stored{longer, qint32(longer.size()), qint32(pixels.size() + 4)};
        EXPECT_EQ(rgb(stored.toPicture().image()), image);
        EXPECT_EQ(stored.header().declaredSize(), image.size());
    }
}

// Memory is bounded by what the picture's own header announces and by a largest picture,
// never by what the stream would inflate to nor by the size stored with it.
struct Bomb {
    const char* what;
    qint64 inflatesTo;
    qint32 storedSize;
};

TEST(CompressedImage, AStreamInflatingBeyondItsPictureIsRefusedWithinBoundedMemory) {
    const QSize size(200, 100);
    const QByteArray head = bitmapHeader(size.width(), size.height());
    const qint32 pictureLength = 54 + 600 * 100;
    const Bomb bombs[] = {
        {"four bytes more than stored", pictureLength + 4, pictureLength},
        {"a gibibyte, stored as the picture's size", qint64(1) << 30, pictureLength},
        {"a gibibyte, stored as such", qint64(1) << 30, qint32(1) << 30},
        {"two gibibytes, stored as the largest size", qint64(2) << 30, 0x7FFFFFFF},
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.what);
        const QByteArray data = inflatingTo(head, bomb.inflatesTo);
        ASSERT_LT(data.size(), 8 << 20);
        const CompressedImage stored{data, qint32(data.size()), bomb.storedSize};
        // In a process that may not take even one such picture whole.
        const ChildRun run = runInChild([&] {
            limitAddressSpace(256 << 20);
            try {
                (void)stored.toPicture();
                return QByteArray("decoded");
            } catch (const PeloramaError& e) {
                return QByteArray::number(e.number());
            } catch (const std::bad_alloc&) {
                return QByteArray("out of memory");
            }
        });
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.output, QByteArray::number(ErrNo::InvalidPicture));
    }
}

TEST(CompressedImage, AHeaderThatDisagreesWithTheStoredSizesIsRefused) {
    const QByteArray pixels = ModRgn::Picture2Array(Picture::bitmap(noise(64, 48)));
    QByteArray data = pixels;
    ZlibCompressor compressor;
    ASSERT_EQ(compressor.CompressData(data), Z_OK);
    const qint32 length = qint32(pixels.size());
    const struct {
        const char* what;
        qint32 compressedSize;
        qint32 originalSize;
    } cases[] = {
        {"stored size shorter than the rows the header announces", qint32(data.size()), 2000},
        {"stored size far beyond what the header announces", qint32(data.size()),
         length + qint32(CompressedImage::MaxTrailingBytes) + 1},
        {"no stored size", qint32(data.size()), 0},
        {"a negative stored size", qint32(data.size()), -length},
        {"a compressed size other than the data's", qint32(data.size()) - 1, length},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CompressedImage stored{data, c.compressedSize, c.originalSize};
        EXPECT_EQ(errorNumber([&] { (void)stored.header(); }), ErrNo::InvalidPicture);
        EXPECT_EQ(errorNumber([&] { (void)stored.toPicture(); }), ErrNo::InvalidPicture);
    }
    // A header announcing a picture beyond the largest one.
    for (const QSize huge : {QSize(20000, 10), QSize(10, 20000), QSize(8000, 8000)}) {
        const QByteArray head = bitmapHeader(huge.width(), huge.height());
        const QByteArray bomb =
            inflatingTo(head, 54 + (qint64(huge.width()) * 3 + 3) / 4 * 4 * huge.height());
        const CompressedImage stored{bomb, qint32(bomb.size()), qint32(Picture::MaxBytes)};
        EXPECT_EQ(errorNumber([&] { (void)stored.header(); }), ErrNo::InvalidPicture);
    }
}

// What the sizes of a tour's pictures need is in their first bytes: the rest is never
// inflated, so a stream damaged further on still tells its size.
TEST(CompressedImage, TheHeaderComesFromTheFirstBytesAlone) {
    const CompressedImage whole = CompressedImage::fromPicture(Picture::bitmap(noise(320, 200)));
    CompressedImage cut = whole;
    cut.data.truncate(whole.data.size() / 2);
    cut.compressedSize = qint32(cut.data.size());
    EXPECT_EQ(cut.header().declaredSize(), QSize(320, 200));
    EXPECT_EQ(cut.header().format(), "bmp");
    EXPECT_EQ(errorNumber([&] { (void)cut.toPicture(); }), ErrNo::InvalidPicture);
}

TEST(CompressedImage, DamagedDataIsAnInvalidPicture) {
    const CompressedImage good = CompressedImage::fromPicture(Picture::bitmap(noise(20, 20)));

    CompressedImage flipped = good;
    flipped.data[flipped.data.size() / 2] = char(~flipped.data[flipped.data.size() / 2]);
    CompressedImage cut = good;
    cut.data.chop(cut.data.size() / 2);
    CompressedImage understated = good;
    understated.originalSize = good.originalSize / 2;

    for (const CompressedImage& bad : {flipped, cut, understated})
        EXPECT_EQ(errorNumber([&] { (void)bad.toPicture(); }), ErrNo::InvalidPicture);
}

}  // namespace
