#include <gtest/gtest.h>

#include <QImage>

#include "imaging/ImageFit.h"

namespace {

using ImageFit::Mode;

const QColor SlideColour(0x80, 0xFF, 0xFF);

QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The smallest rectangle of pixels that are not the slide's colour.
QRect coveredBy(const QImage& image) {
    QRect covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != (SlideColour.rgb() & 0xFFFFFF)) covered |= QRect(x, y, 1, 1);
    return covered;
}

TEST(ImageFitTest, CentringPutsThePictureInTheMiddleOrCutsItsEdgesEvenly) {
    struct Case {
        const char* what;
        QSize picture;
        QRect expected;  // where the picture's pixels land on a 100 × 80 slide
    };
    const Case cases[] = {
        {"smaller", {40, 20}, {30, 30, 40, 20}},
        {"wider and lower", {140, 20}, {0, 30, 100, 20}},
        {"larger both ways", {200, 160}, {0, 0, 100, 80}},
        {"same size", {100, 80}, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        const QImage result =
            ImageFit::onSlide(filled(c.picture.width(), c.picture.height(), Qt::red), {100, 80},
                              SlideColour, Mode::Centre);
        EXPECT_EQ(result.size(), QSize(100, 80)) << c.what;
        EXPECT_EQ(coveredBy(result), c.expected) << c.what;
    }
}

TEST(ImageFitTest, ALargerCentredPictureKeepsItsOwnMiddle) {
    // Four quadrants of different colours: cropping evenly keeps the centre where they meet.
    QImage picture(200, 160, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            if ((x < 100) != (y < 80)) picture.setPixel(x, y, qRgb(0, 0, 255));
    const QImage result = ImageFit::onSlide(picture, {100, 80}, SlideColour, Mode::Centre);
    EXPECT_EQ(at(result, 49, 39), 0xFF0000u);
    EXPECT_EQ(at(result, 50, 39), 0x0000FFu);
    EXPECT_EQ(at(result, 49, 40), 0x0000FFu);
    EXPECT_EQ(at(result, 50, 40), 0xFF0000u);
}

TEST(ImageFitTest, ScalingFillsOneSideAndKeepsTheProportions) {
    struct Case {
        const char* what;
        QSize picture;
        QRect expected;  // on a 100 × 80 slide
    };
    const Case cases[] = {
        {"wide, shrunk", {400, 100}, {0, 27, 100, 25}},
        {"tall, shrunk", {80, 320}, {40, 0, 20, 80}},
        {"small, grown", {25, 20}, {0, 0, 100, 80}},
        {"small wide, grown", {50, 10}, {0, 30, 100, 20}},
    };
    for (const Case& c : cases) {
        const QImage result =
            ImageFit::onSlide(filled(c.picture.width(), c.picture.height(), Qt::red), {100, 80},
                              SlideColour, Mode::Scale);
        EXPECT_EQ(result.size(), QSize(100, 80)) << c.what;
        EXPECT_EQ(coveredBy(result), c.expected) << c.what;
    }
}

TEST(ImageFitTest, TransparentPixelsShowTheSlideColour) {
    QImage picture(100, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(5, 5, qRgba(255, 0, 0, 255));
    const QImage result = ImageFit::onSlide(picture, {100, 80}, SlideColour, Mode::Centre);
    EXPECT_FALSE(result.hasAlphaChannel());
    EXPECT_EQ(coveredBy(result), QRect(5, 5, 1, 1));
}

}  // namespace
