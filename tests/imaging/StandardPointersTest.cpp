#include <gtest/gtest.h>

#include <QSet>

#include "imaging/StandardPointers.h"

namespace {

using StandardPointers::Kind;

TEST(StandardPointersTest, EachIsAnOutlinedPointerWithItsHotSpotOnIt) {
    QSet<QString> names;
    for (const Kind kind : StandardPointers::all()) {
        const QString name = StandardPointers::name(kind);
        SCOPED_TRACE(name.toStdString());
        names.insert(name);
        const QImage image = StandardPointers::image(kind);
        ASSERT_EQ(image.size(), QSize(32, 32));
        ASSERT_TRUE(image.hasAlphaChannel());

        int black = 0, white = 0, transparent = 0, other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0)
                    ++transparent;
                else if (p == qRgb(0, 0, 0))
                    ++black;
                else if (p == qRgb(255, 255, 255))
                    ++white;
                else
                    ++other;
            }
        }
        EXPECT_GT(black, 20) << "an outline";
        EXPECT_GT(white, 10) << "a white inside";
        EXPECT_GT(transparent, 32 * 32 / 2) << "a transparent background";
        EXPECT_EQ(other, 0) << "crisp pixels only";
        EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);

        const QPoint hot = StandardPointers::hotSpot(kind);
        ASSERT_TRUE(image.rect().contains(hot));
        EXPECT_NE(qAlpha(image.pixel(hot)), 0) << "the hot spot lies on the pointer";
    }
    EXPECT_EQ(names, (QSet<QString>{"Flèche", "Main", "Curseur texte"}));
}

TEST(StandardPointersTest, PointersDifferAndDrawTheSameEachTime) {
    const QList<Kind> kinds = StandardPointers::all();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(StandardPointers::image(kinds[i]), StandardPointers::image(kinds[i]));
        for (qsizetype j = i + 1; j < kinds.size(); ++j)
            EXPECT_NE(StandardPointers::image(kinds[i]), StandardPointers::image(kinds[j]));
    }
}

}  // namespace
