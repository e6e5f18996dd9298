#include <gtest/gtest.h>

#include "ImagingTestImages.h"
#include "frame/PeloramaError.h"
#include "imaging/Thumbnail.h"
#include "imaging/cDIBSection.h"

namespace {

using namespace ImagingTestImages;

TEST(Thumbnail, HasTheThumbnailSizeWhateverThePicturesProportions) {
    const QSize captures[] = {{1280, 800}, {800, 1280}, {81, 61}, {80, 60}, {2, 2}};
    for (const QSize& capture : captures) {
        const Picture thumb = makeThumbnail(
            Picture::bitmap(uniform(capture.width(), capture.height(), qRgb(5, 90, 200))), 80, 60);
        EXPECT_EQ(thumb.kind(), Picture::Kind::Bitmap);
        EXPECT_EQ(rgb(thumb.image()), uniform(80, 60, qRgb(5, 90, 200)))
            << capture.width() << "x" << capture.height();
    }
}

TEST(Thumbnail, IsTheBilinearResampleOfThePicture) {
    const QImage capture = screenLike(640, 400);
    cDIBSection source;
    source.CreateFromPicture(Picture::bitmap(capture));
    const auto resampled = source.Resample(60, 80);
    ASSERT_TRUE(resampled);
    QImage expected(80, 60, QImage::Format_RGB32);
    resampled->PaintPicture(expected);

    EXPECT_EQ(rgb(makeThumbnail(Picture::bitmap(capture), 80, 60).image()), expected);
}

TEST(Thumbnail, RefusesWhatCannotBeResampled) {
    EXPECT_EQ(errorNumber([] { makeThumbnail(Picture(), 80, 60); }), ErrNo::InvalidPicture);
    EXPECT_EQ(errorNumber([] { makeThumbnail(Picture::bitmap(noise(300, 1)), 80, 60); }),
              ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([] { makeThumbnail(Picture::bitmap(noise(300, 200)), 0, 60); }),
              ErrNo::InvalidCall);
}

}  // namespace
