#include <gtest/gtest.h>
#include <zlib.h>

#include <QtEndian>
#include <cstring>
#include <vector>

#include "ImagingTestImages.h"
#include "frame/PeloramaError.h"
#include "imaging/PngEncoder.h"

namespace {

using namespace ImagingTestImages;

struct Chunk {
    QByteArray type;
    QByteArray data;
    bool crcMatches;
};

// The file's chunks, read by the book; a chunk running past the end stops the list.
std::vector<Chunk> chunksOf(const QByteArray& file) {
    std::vector<Chunk> chunks;
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
        if (at + 12 + qsizetype(length) > file.size()) break;
        const QByteArray typeAndData = file.mid(at + 4, 4 + length);
        const quint32 crc = qFromBigEndian<quint32>(file.constData() + at + 8 + length);
        const uLong expected = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()),
                                     uInt(typeAndData.size()));
        chunks.push_back({typeAndData.first(4), typeAndData.sliced(4), crc == expected});
        at += 12 + length;
    }
    return chunks;
}

// The filtered rows, each its filter type then its bytes.
QByteArray filteredRows(const std::vector<Chunk>& chunks, qint64 size) {
    QByteArray stream;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") stream += c.data;
    QByteArray rows(qsizetype(size), Qt::Uninitialized);
    uLongf length = uLongf(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
              Z_OK);
    EXPECT_EQ(qint64(length), size);
    return rows;
}

QImage decoded(const QByteArray& file) {
    return QImage::fromData(file, "png");
}

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

QImage translucent(int width, int height) {
    QImage image = noise(width, height, QImage::Format_ARGB32, 5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            // Every alpha, fully transparent pixels keeping a colour of their own included.
            image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (x * 37 + y * 11) % 256));
        }
    return image;
}

QImage indexed() {
    QImage image(13, 5, QImage::Format_Indexed8);
    image.setColorCount(4);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(9, 9, 9)};
    for (int i = 0; i < 4; ++i) image.setColor(i, colours[i]);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x) image.setPixel(x, y, uint((x + y) % 4));
    return image;
}

struct PictureCase {
    const char* name;
    QImage image;
};

class PngPicture : public ::testing::TestWithParam<PictureCase> {};

// libpng (through Qt's reader) gets back every pixel, and the file is put together by the
// book: signature, header first, data, end, each chunk with its CRC.
TEST_P(PngPicture, ReadsBackPixelForPixelFromAWellFormedFile) {
    const QImage& image = GetParam().image;
    const QByteArray file = PngEncoder::encode(image);

    const QImage back = decoded(file);
    ASSERT_FALSE(back.isNull());
    const bool alpha = image.hasAlphaChannel();
    EXPECT_EQ(back.hasAlphaChannel(), alpha);
    const QImage::Format common = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(back.convertToFormat(common), image.convertToFormat(common));

    ASSERT_TRUE(file.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const std::vector<Chunk> chunks = chunksOf(file);
    ASSERT_GE(chunks.size(), 3u);
    qsizetype length = 8;
    for (const Chunk& c : chunks) {
        EXPECT_TRUE(c.crcMatches) << c.type.constData();
        length += 12 + c.data.size();
    }
    EXPECT_EQ(length, file.size());  // nothing after the end
    EXPECT_EQ(chunks.front().type, "IHDR");
    const QByteArray& header = chunks.front().data;
    ASSERT_EQ(header.size(), 13);
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData()), quint32(image.width()));
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 4), quint32(image.height()));
    EXPECT_EQ(header.sliced(8), QByteArray::fromHex(alpha ? "0806000000" : "0802000000"));
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.isEmpty());
    for (size_t i = 1; i + 1 < chunks.size(); ++i) EXPECT_EQ(chunks[i].type, "IDAT");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngPicture,
    ::testing::Values(
        PictureCase{"OnePixel", noise(1, 1)}, PictureCase{"OddWidths", noise(3, 5)},
        PictureCase{"OneColumn", noise(1, 40)}, PictureCase{"SeventeenWide", noise(17, 3)},
        PictureCase{"Gradient", gradient(300, 130)},
        // Larger than one data chunk.
        PictureCase{"Noise", noise(401, 301)},
        PictureCase{"PaintedScreen", paintedScreen(641, 401)},
        PictureCase{"Translucent", translucent(33, 17)}, PictureCase{"Indexed", indexed()},
        PictureCase{"Premultiplied",
                    translucent(8, 8).convertToFormat(QImage::Format_ARGB32_Premultiplied)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row takes the filter that suits it: Up under a row it repeats, Sub along ramps
// that change from row to row.
TEST(PngEncoder, ChoosesTheFilterEachRowCallsFor) {
    const int width = 64, height = 6;
    QImage repeated(width, height, QImage::Format_RGB32);
    const QImage row = noise(width, 1);
    for (int y = 0; y < height; ++y)
        std::memcpy(repeated.scanLine(y), row.constScanLine(0), width * 4);
    QImage ramp(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ramp.setPixel(
                x, y,
                qRgb((x * 3 + y * 50) % 256, (x * 5 + y * 80) % 256, (x * 7 + y * 120) % 256));

    const auto filters = [&](const QImage& image) {
        const QByteArray rows =
            filteredRows(chunksOf(PngEncoder::encode(image)), qint64(height) * (width * 3 + 1));
        QByteArray types;
        for (int y = 0; y < height; ++y) types += rows[y * (width * 3 + 1)];
        return types;
    };
    EXPECT_EQ(filters(repeated).sliced(1), QByteArray::fromHex("0202020202"));
    EXPECT_EQ(filters(ramp), QByteArray::fromHex("010101010101"));
}

TEST(PngEncoder, ANullImageIsAnInvalidPicture) {
    EXPECT_EQ(errorNumber([] { (void)PngEncoder::encode(QImage()); }), ErrNo::InvalidPicture);
}

}  // namespace
