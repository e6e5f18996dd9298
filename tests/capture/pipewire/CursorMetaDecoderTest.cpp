#include <gtest/gtest.h>

#include <QColor>

#include "CursorMetaRegion.h"
#include "capture/CursorMetaDecoder.h"

namespace {

void feed(CursorMetaDecoder& decoder, const CursorMetaSpec& spec) {
    const GuardedBytes region(encodeCursorMeta(spec));
    decoder.read(region.data(), region.size());
}

// A 2 × 2 image whose four pixels differ in every channel, one translucent, with rows
// padded to 12 bytes so that a stride taken for the width shows.
struct Pixel {
    int r, g, b, a;
};
constexpr Pixel sample[2][2] = {{{200, 10, 20, 255}, {30, 220, 40, 128}},
                                {{50, 60, 230, 0}, {250, 240, 5, 64}}};

// The sample in a format whose bytes hold the channels in `order` ("rgba", "bgrx"...).
std::vector<std::uint8_t> samplePixels(const char* order, int stride) {
    std::vector<std::uint8_t> bytes(std::size_t(stride) * 2, 0xEE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const Pixel& p = sample[y][x];
            for (int c = 0; c < 4; ++c) {
                const char channel = order[c];
                const int value = channel == 'r'   ? p.r
                                  : channel == 'g' ? p.g
                                  : channel == 'b' ? p.b
                                  : channel == 'a' ? p.a
                                                   : 0x5A;  // x: whatever the producer left
                bytes[std::size_t(y * stride + x * 4 + c)] = std::uint8_t(value);
            }
        }
    return bytes;
}

struct FormatCase {
    std::uint32_t format;
    const char* order;
};

class CursorMetaFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Every channel lands where QImage keeps it, the alpha as sent (not premultiplied), an
// opaque format's padding byte read as opaque; the hot spot and the place come along.
TEST_P(CursorMetaFormatTest, TheImageIsReadPixelForPixel) {
    const FormatCase c = GetParam();
    CursorMetaSpec spec;
    spec.format = c.format;
    spec.stride = 12;
    spec.pixels = samplePixels(c.order, spec.stride);
    spec.position = {640, 360};
    spec.hotSpot = {1, 0};
    CursorMetaDecoder decoder;
    feed(decoder, spec);

    const std::optional<PointerState> pointer = decoder.current();
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->position, QPoint(640, 360));
    EXPECT_EQ(pointer->hotSpot, QPoint(1, 0));
    ASSERT_EQ(pointer->image.size(), QSize(2, 2));
    EXPECT_EQ(pointer->image.format(), QImage::Format_ARGB32);
    const bool opaque = c.order[3] == 'x' || c.order[0] == 'x';
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const Pixel& p = sample[y][x];
            EXPECT_EQ(QColor::fromRgba(pointer->image.pixel(x, y)),
                      QColor(p.r, p.g, p.b, opaque ? 255 : p.a))
                << c.order << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, CursorMetaFormatTest,
                         ::testing::Values(FormatCase{SPA_VIDEO_FORMAT_RGBA, "rgba"},
                                           FormatCase{SPA_VIDEO_FORMAT_BGRA, "bgra"},
                                           FormatCase{SPA_VIDEO_FORMAT_ARGB, "argb"},
                                           FormatCase{SPA_VIDEO_FORMAT_ABGR, "abgr"},
                                           FormatCase{SPA_VIDEO_FORMAT_RGBx, "rgbx"},
                                           FormatCase{SPA_VIDEO_FORMAT_BGRx, "bgrx"},
                                           FormatCase{SPA_VIDEO_FORMAT_xRGB, "xrgb"},
                                           FormatCase{SPA_VIDEO_FORMAT_xBGR, "xbgr"}));

// The pointer as it moves, changes, hides and comes back, one buffer after another.
TEST(CursorMetaDecoderTest, ThePointerFollowsTheBuffersInTurn) {
    CursorMetaDecoder decoder;
    EXPECT_FALSE(decoder.current()) << "nothing before the first report";

    CursorMetaSpec arrow;
    arrow.pixels = samplePixels("rgba", arrow.stride);
    feed(decoder, arrow);
    const QImage arrowImage = decoder.current()->image;
    ASSERT_FALSE(arrowImage.isNull());

    CursorMetaSpec moved;
    moved.withBitmap = false;
    moved.position = {5, 6};
    feed(decoder, moved);
    ASSERT_TRUE(decoder.current());
    EXPECT_EQ(decoder.current()->position, QPoint(5, 6));
    EXPECT_EQ(decoder.current()->image, arrowImage) << "no new bitmap keeps the image";
    EXPECT_EQ(decoder.current()->hotSpot, arrow.hotSpot);

    CursorMetaSpec noNewBitmap = arrow;  // a bitmap header of format 0: nothing new
    noNewBitmap.format = 0;
    noNewBitmap.position = {7, 8};
    noNewBitmap.hotSpot = {0, 0};
    feed(decoder, noNewBitmap);
    EXPECT_EQ(decoder.current()->position, QPoint(7, 8));
    EXPECT_EQ(decoder.current()->image, arrowImage);
    EXPECT_EQ(decoder.current()->hotSpot, arrow.hotSpot);

    CursorMetaSpec hidden;
    hidden.id = 0;
    feed(decoder, hidden);
    EXPECT_FALSE(decoder.current()) << "a cursor of id 0 is hidden";

    feed(decoder, moved);
    ASSERT_TRUE(decoder.current()) << "shown again";
    EXPECT_EQ(decoder.current()->image, arrowImage) << "with the image it had before";

    CursorMetaSpec blank = arrow;  // shown, but with nothing to draw
    blank.pixelsOffset = 0;
    blank.hotSpot = {0, 0};
    feed(decoder, blank);
    ASSERT_TRUE(decoder.current());
    EXPECT_TRUE(decoder.current()->image.isNull());
    EXPECT_EQ(decoder.current()->position, arrow.position);

    CursorMetaSpec unknownFormat = arrow;
    unknownFormat.format = SPA_VIDEO_FORMAT_NV12;
    unknownFormat.position = {9, 9};
    feed(decoder, arrow);
    feed(decoder, unknownFormat);
    ASSERT_TRUE(decoder.current());
    EXPECT_EQ(decoder.current()->position, QPoint(9, 9));
    EXPECT_TRUE(decoder.current()->image.isNull()) << "an image we cannot read is not shown";
}

// A pointer known before its image: its place, no image yet.
TEST(CursorMetaDecoderTest, APlaceWithoutAnyImageYetIsShownWithoutImage) {
    CursorMetaDecoder decoder;
    CursorMetaSpec moved;
    moved.withBitmap = false;
    moved.position = {-3, 12};  // a pointer half off the monitor's left edge
    feed(decoder, moved);
    ASSERT_TRUE(decoder.current());
    EXPECT_EQ(decoder.current()->position, QPoint(-3, 12));
    EXPECT_TRUE(decoder.current()->image.isNull());
}

// The largest image taken, and the rows read up to the last pixel of the last row and
// not one byte further (the region ends right before an unreadable page).
TEST(CursorMetaDecoderTest, ImagesUpToTheLimitAreReadToTheirLastByte) {
    for (const std::uint32_t side : {1u, 3u, 1024u}) {
        CursorMetaSpec spec;
        spec.width = spec.height = side;
        spec.stride = std::int32_t(side * 4 + 4);
        spec.pixels.assign(std::size_t(spec.stride) * side, 0xFF);
        CursorMetaDecoder decoder;
        feed(decoder, spec);
        ASSERT_TRUE(decoder.current()) << side;
        EXPECT_EQ(decoder.current()->image.size(), QSize(int(side), int(side)));
        EXPECT_EQ(decoder.current()->image.pixel(int(side) - 1, int(side) - 1),
                  qRgba(255, 255, 255, 255));
    }
}

struct HostileCase {
    const char* name;
    CursorMetaSpec spec;
};

CursorMetaSpec lying(auto change) {
    CursorMetaSpec spec;
    spec.position = {1, 1};  // differs from the state before, so that a change shows
    spec.hotSpot = {0, 1};
    change(spec);
    return spec;
}

// Regions whose offsets, sizes or strides do not hold together, each one right before an
// unreadable page: none is read outside, none changes the pointer known before.
TEST(CursorMetaDecoderTest, ARegionThatDoesNotHoldTogetherChangesNothing) {
    constexpr std::uint32_t cursorSize = sizeof(spa_meta_cursor);
    constexpr std::uint32_t bitmapSize = sizeof(spa_meta_bitmap);
    const HostileCase cases[] = {
        {"shorter than a cursor", lying([](auto& s) { s.regionSize = cursorSize - 1; })},
        {"empty", lying([](auto& s) { s.regionSize = 0; })},
        {"bitmap inside the cursor", lying([](auto& s) { s.bitmapOffset = 4; })},
        {"bitmap past the end", lying([](auto& s) {
             s.bitmapOffset = 0xFFFFFFF0u;
             s.regionSize = 256;
         })},
        {"bitmap header cut short",
         lying([](auto& s) { s.regionSize = cursorSize + bitmapSize - 1; })},
        {"pixels inside the bitmap header", lying([](auto& s) { s.pixelsOffset = 4; })},
        {"pixels past the end", lying([](auto& s) {
             s.pixelsOffset = 0xFFFFFFF0u;
             s.regionSize = 256;
         })},
        {"last row one byte short",
         lying([](auto& s) { s.regionSize = cursorSize + bitmapSize + 8 + 8 - 1; })},
        {"stride shorter than a row", lying([](auto& s) { s.stride = 7; })},
        {"negative stride", lying([](auto& s) {
             s.stride = -8;
             s.regionSize = 256;
         })},
        {"huge stride", lying([](auto& s) {
             s.stride = 0x7FFFFFFF;
             s.regionSize = 256;
         })},
        {"wider than the limit", lying([](auto& s) {
             s.width = 1025;
             s.stride = 1025 * 4;
             s.height = 1;
         })},
        {"taller than the limit", lying([](auto& s) {
             s.height = 1025;
             s.regionSize = 256;
         })},
        {"sizes whose product wraps", lying([](auto& s) {
             s.width = 0x40000000;
             s.height = 0x40000000;
             s.stride = 0;
             s.regionSize = 256;
         })},
    };
    for (const HostileCase& c : cases) {
        CursorMetaSpec before;
        before.pixels = samplePixels("rgba", before.stride);
        CursorMetaDecoder decoder;
        feed(decoder, before);
        const std::optional<PointerState> known = decoder.current();
        ASSERT_TRUE(known);

        feed(decoder, c.spec);
        const std::optional<PointerState> after = decoder.current();
        ASSERT_TRUE(after) << c.name;
        EXPECT_EQ(after->position, known->position) << c.name;
        EXPECT_EQ(after->hotSpot, known->hotSpot) << c.name;
        EXPECT_EQ(after->image, known->image) << c.name;
    }
}

}  // namespace
