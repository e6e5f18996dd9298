#include <gtest/gtest.h>

#include <QImage>

#include "model/CursorKey.h"

namespace {

// An arrow-like pointer with a soft (half-transparent) edge.
QImage pointer(int w = 16, int h = 16) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x <= y && x < w; ++x)
            image.setPixel(x, y, x == y ? qRgba(0, 0, 0, 128) : qRgba(255, 255, 255, 255));
    return image;
}

TEST(CursorKeyTest, EqualPointersShareOneKeyWhateverTheirPixelFormat) {
    const QString key = CursorKey::of(pointer(), QPoint(1, 1));
    EXPECT_EQ(CursorKey::of(pointer(), QPoint(1, 1)), key);
    // The same pointer read back premultiplied, as a windowing system may hand it over.
    EXPECT_EQ(CursorKey::of(pointer().convertToFormat(QImage::Format_ARGB32_Premultiplied), {1, 1}),
              key);
}

TEST(CursorKeyTest, AnyDifferenceGivesAnotherKey) {
    const QString key = CursorKey::of(pointer(), QPoint(1, 1));
    QImage onePixel = pointer();
    onePixel.setPixel(15, 0, qRgba(0, 0, 1, 255));
    QImage alphaOnly = pointer();
    alphaOnly.setPixel(3, 3, qRgba(0, 0, 0, 127));
    // The same bytes laid out 8 wide instead of 16: only the size tells them apart.
    QImage reshaped(reinterpret_cast<const uchar*>(pointer().constBits()), 8, 32,
                    QImage::Format_ARGB32);
    struct Case {
        const char* what;
        QImage image;
        QPoint hotSpot;
    };
    const Case cases[] = {
        {"another hot spot", pointer(), {0, 0}},
        {"one pixel", onePixel, {1, 1}},
        {"one pixel's transparency", alphaOnly, {1, 1}},
        {"another size, same bytes", reshaped.copy(), {1, 1}},
        {"a larger image", pointer(32, 32), {1, 1}},
    };
    QStringList seen{key};
    for (const Case& c : cases) {
        const QString other = CursorKey::of(c.image, c.hotSpot);
        EXPECT_FALSE(seen.contains(other)) << c.what;
        seen << other;
    }
}

TEST(CursorKeyTest, IsThePositiveDecimalOfA63BitNumberAndTheSameInEverySession) {
    const QString key = CursorKey::of(pointer(), QPoint(1, 1));
    bool ok = false;
    const qint64 value = key.toLongLong(&ok);
    ASSERT_TRUE(ok) << key.toStdString();
    EXPECT_GT(value, 0);
    EXPECT_EQ(QString::number(value), key);  // no sign, no leading zeros
    // Tours keep the key in their files: it may not depend on anything of this process.
    EXPECT_EQ(key, QStringLiteral("6760497722869780501"));
    EXPECT_TRUE(CursorKey::of(QImage(), QPoint()).isEmpty());
}

}  // namespace
