#include <gtest/gtest.h>
#include <zlib.h>

#include "ImagingTestImages.h"
#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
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

// A stream that goes on after the last row, as a file written elsewhere may hold, reads
// as it always did.
TEST(CompressedImage, BytesAfterThePixelsReadAsBefore) {
    const Picture capture = Picture::bitmap(noise(9, 5));
    const QByteArray pixels = ModRgn::Picture2Array(capture);
    QByteArray longer = pixels + QByteArray("tail");
    ZlibCompressor compressor;
    ASSERT_EQ(compressor.CompressData(longer), Z_OK);
    const CompressedImage stored{longer, qint32(longer.size()), qint32(pixels.size())};
    EXPECT_EQ(rgb(stored.toPicture().image()), capture.image());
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
