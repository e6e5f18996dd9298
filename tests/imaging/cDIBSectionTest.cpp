#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "ImagingTestImages.h"
#include "frame/PeloramaError.h"
#include "imaging/cDIBSection.h"

namespace {

using namespace ImagingTestImages;

cDIBSection fromImage(const QImage& image) {
    cDIBSection dib;
    dib.CreateFromPicture(Picture::bitmap(image));
    return dib;
}

// Byte k (0 blue, 1 green, 2 red) of pixel x in storage row r (0 = bottom).
int byteAt(const cDIBSection& dib, int r, int x, int k) {
    return dib.DIBSectionBitsPtr()[r * dib.BytesPerScanLine() + 3 * x + k];
}

// A grey-level source given in storage order (row 0 = bottom), to check samples by hand.
cDIBSection greySource(const std::vector<std::vector<int>>& rowsFromBottom) {
    const int height = int(rowsFromBottom.size());
    const int width = int(rowsFromBottom[0].size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const int v = rowsFromBottom[size_t(r)][size_t(x)];
            image.setPixel(x, height - 1 - r, qRgb(v, v, v));
        }
    return fromImage(image);
}

std::vector<std::vector<int>> greyRows(const cDIBSection& dib) {
    std::vector<std::vector<int>> rows(size_t(dib.Height()));
    for (int r = 0; r < dib.Height(); ++r)
        for (int x = 0; x < dib.Width(); ++x) {
            const int blue = byteAt(dib, r, x, 0);
            EXPECT_EQ(byteAt(dib, r, x, 1), blue);
            EXPECT_EQ(byteAt(dib, r, x, 2), blue);
            rows[size_t(r)].push_back(blue);
        }
    return rows;
}

TEST(cDIBSectionLayout, RowsArePaddedToFourBytes) {
    const std::pair<int, int> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {80, 240}};
    for (const auto& [width, bytes] : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(width, 2));
        EXPECT_EQ(dib.BytesPerScanLine(), bytes) << "width " << width;
    }
}

TEST(cDIBSectionLayout, RowsAreStoredBottomUpInBlueGreenRedOrder) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(10, 20, 30));  // top row
    image.setPixel(1, 0, qRgb(10, 20, 30));
    image.setPixel(0, 1, qRgb(1, 2, 3));  // bottom row
    image.setPixel(1, 1, qRgb(4, 5, 6));
    const cDIBSection dib = fromImage(image);
    ASSERT_EQ(dib.Width(), 2);
    ASSERT_EQ(dib.Height(), 2);
    const uchar* bits = dib.DIBSectionBitsPtr();
    EXPECT_EQ(std::vector<int>(bits, bits + 6), (std::vector<int>{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(byteAt(dib, 1, 0, 2), 10);
}

std::vector<uchar> allBytes(const cDIBSection& dib) {
    const uchar* bits = dib.DIBSectionBitsPtr();
    return std::vector<uchar>(bits, bits + size_t(dib.BytesPerScanLine()) * size_t(dib.Height()));
}

// Captures are copied into the rows directly; other pictures through a conversion. Both
// give the same bytes, padding included, and so do the resampled ones.
TEST(cDIBSectionLayout, CapturesFillTheRowsAsAnyPictureDoes) {
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(5, 7), QSize(17, 4), QSize(640, 9)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage capture = noise(size.width(), size.height());
        const cDIBSection direct = fromImage(capture);
        cDIBSection general;
        ASSERT_TRUE(general.Create(size.width(), size.height()));
        general.LoadPictureBlt(capture);
        EXPECT_EQ(allBytes(direct), allBytes(general));
        EXPECT_EQ(allBytes(fromImage(capture.convertToFormat(QImage::Format_RGB888))),
                  allBytes(general));
    }
    const std::optional<cDIBSection> small = fromImage(noise(40, 30)).Resample(7, 9);
    ASSERT_TRUE(small);
    const std::vector<uchar> bytes = allBytes(*small);
    for (int row = 0; row < 7; ++row)
        for (int pad = 27; pad < small->BytesPerScanLine(); ++pad)
            EXPECT_EQ(bytes[size_t(row * small->BytesPerScanLine() + pad)], 0);
}

TEST(cDIBSectionLayout, CreateRefusesSizesNoBitmapCanHave) {
    const std::pair<int, int> cases[] = {{0, 5}, {5, 0}, {-3, 5}, {5, -3}, {1 << 20, 1 << 20}};
    for (const auto& [width, height] : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(2, 2));
        EXPECT_FALSE(dib.Create(width, height)) << width << " x " << height;
        EXPECT_TRUE(dib.isEmpty());
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    }
}

TEST(cDIBSectionLayout, ClearUpEmptiesTheObject) {
    cDIBSection dib = fromImage(noise(3, 3));
    dib.ClearUp();
    EXPECT_TRUE(dib.isEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(cDIBSectionPaint, GivesBackThePicture) {
    const QImage picture = noise(7, 5);
    const cDIBSection dib = fromImage(picture);
    QImage target(7, 5, QImage::Format_RGB32);
    target.fill(Qt::white);
    dib.PaintPicture(target);
    EXPECT_EQ(target, picture);
}

TEST(cDIBSectionPaint, CopiesTheGivenRegionToTheGivenPlace) {
    const QImage picture = noise(6, 6);
    const cDIBSection dib = fromImage(picture);
    QImage target = uniform(10, 10, qRgb(9, 9, 9));
    dib.PaintPicture(target, 4, 5, 2, 3, 1, 2);
    EXPECT_EQ(target.copy(4, 5, 2, 3), picture.copy(1, 2, 2, 3));
    EXPECT_EQ(target.pixel(3, 5), qRgb(9, 9, 9));
    EXPECT_EQ(target.pixel(6, 5), qRgb(9, 9, 9));
}

TEST(cDIBSectionResample, TakesTheHeightBeforeTheWidth) {
    const auto resampled = fromImage(noise(320, 200)).Resample(100, 160);
    ASSERT_TRUE(resampled);
    EXPECT_EQ(resampled->Width(), 160);
    EXPECT_EQ(resampled->Height(), 100);
}

TEST(cDIBSectionResample, SameSizeGivesAnIdenticalCopy) {
    const cDIBSection source = fromImage(noise(33, 17));
    const auto copy = source.Resample(17, 33);
    ASSERT_TRUE(copy);
    const size_t length = size_t(source.BytesPerScanLine()) * 17;
    EXPECT_EQ(std::vector<uchar>(copy->DIBSectionBitsPtr(), copy->DIBSectionBitsPtr() + length),
              std::vector<uchar>(source.DIBSectionBitsPtr(), source.DIBSectionBitsPtr() + length));
}

TEST(cDIBSectionResample, KeepsAUniformColourAtAnySize) {
    const QRgb colour = qRgb(201, 33, 127);
    const struct {
        int sourceWidth, sourceHeight, width, height;
    } cases[] = {{1280, 800, 80, 60}, {640, 480, 641, 479}, {2, 2, 50, 70},
                 {300, 200, 1, 1},    {300, 200, 1, 40},    {300, 200, 40, 1}};
    for (const auto& c : cases) {
        const auto resampled =
            fromImage(uniform(c.sourceWidth, c.sourceHeight, colour)).Resample(c.height, c.width);
        ASSERT_TRUE(resampled);
        QImage painted(c.width, c.height, QImage::Format_RGB32);
        resampled->PaintPicture(painted);
        EXPECT_EQ(painted, uniform(c.width, c.height, colour))
            << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width << "x" << c.height;
    }
}

// Worked by hand from the interpolation rule: samples start at the bottom-left pixel;
// each sample blends vertically and rounds (half to even), then horizontally and rounds.
struct WorkedCase {
    const char* name;
    std::vector<std::vector<int>> sourceRows;  // from the bottom
    int width, height;
    std::vector<std::vector<int>> expectedRows;  // from the bottom
};

class cDIBSectionWorked : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(cDIBSectionWorked, MatchesTheHandComputedSamples) {
    const WorkedCase& c = GetParam();
    const auto resampled = greySource(c.sourceRows).Resample(c.height, c.width);
    ASSERT_TRUE(resampled);
    EXPECT_EQ(greyRows(*resampled), c.expectedRows);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, cDIBSectionWorked,
    ::testing::Values(
        // x scale 0.5: 2.5 rounds to 2 and 7.5 to 8.
        WorkedCase{"HalvesGoToEven", {{0, 5, 10}, {0, 5, 10}}, 4, 2, {{0, 2, 5, 8}, {0, 2, 5, 8}}},
        // Row 1 blends source rows 0 and 1 half and half (left 1.5 -> 2, right 3.5 -> 4)
        // before blending across: 3.5 -> 4 where a one-step blend would give 3.
        WorkedCase{
            "VerticalBlendIsRoundedFirst", {{1, 3}, {2, 4}}, 4, 2, {{1, 2, 2, 2}, {2, 2, 3, 4}}},
        // A single column comes from source column 0, a single row from the bottom row.
        WorkedCase{"OneColumnIsSourceColumnZero",
                   {{7, 50, 90}, {7, 60, 90}, {7, 70, 90}},
                   1,
                   3,
                   {{7}, {7}, {7}}},
        // x scale 2/3: columns 0, 0.67 (1.67 -> 2) and 1.33 (2.33 -> 2).
        WorkedCase{
            "OneRowIsTheBottomRow", {{1, 2, 3}, {40, 50, 60}, {70, 80, 90}}, 3, 1, {{1, 2, 2}}},
        // The last sample falls short of the top and right edges.
        WorkedCase{"GridStopsShortOfTheFarEdges",
                   {{0, 100, 200}, {0, 100, 200}},
                   2,
                   2,
                   {{0, 100}, {0, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(cDIBSectionResample, OnePixelWideOrHighSourceIsAnErrorNotAnOverread) {
    const std::pair<int, int> sources[] = {{1, 5}, {5, 1}, {1, 1}};
    for (const auto& [width, height] : sources) {
        const cDIBSection source = fromImage(noise(width, height));
        try {
            (void)source.Resample(3, 3);
            ADD_FAILURE() << width << " x " << height << " resampled";
        } catch (const PeloramaError& e) {
            EXPECT_EQ(e.number(), ErrNo::SubscriptOutOfRange);
        }
    }
    // Its own size is a plain copy, which reads nothing beyond.
    EXPECT_TRUE(fromImage(noise(1, 1)).Resample(1, 1));
}

TEST(cDIBSectionResample, EmptySourceIsAnError) {
    const cDIBSection empty;
    EXPECT_THROW((void)empty.Resample(3, 3), PeloramaError);
}

TEST(cDIBSectionResample, ImpossibleSizeGivesNoObject) {
    const cDIBSection source = fromImage(noise(4, 4));
    EXPECT_FALSE(source.Resample(0, 10));
    EXPECT_FALSE(source.Resample(10, -1));
}

}  // namespace
