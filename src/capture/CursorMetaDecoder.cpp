#include "capture/CursorMetaDecoder.h"

#ifdef PELORAMA_HAVE_PIPEWIRE

#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>

#include <cstdint>
#include <cstring>

namespace {

// Where each channel sits in a 4-byte pixel of a bitmap format; alpha -1 for an opaque one.
struct ChannelOrder {
    int red, green, blue, alpha;
};

std::optional<ChannelOrder> channelOrder(std::uint32_t format) {
    switch (format) {
        case SPA_VIDEO_FORMAT_RGBA:
            return ChannelOrder{0, 1, 2, 3};
        case SPA_VIDEO_FORMAT_BGRA:
            return ChannelOrder{2, 1, 0, 3};
        case SPA_VIDEO_FORMAT_ARGB:
            return ChannelOrder{1, 2, 3, 0};
        case SPA_VIDEO_FORMAT_ABGR:
            return ChannelOrder{3, 2, 1, 0};
        case SPA_VIDEO_FORMAT_RGBx:
            return ChannelOrder{0, 1, 2, -1};
        case SPA_VIDEO_FORMAT_BGRx:
            return ChannelOrder{2, 1, 0, -1};
        case SPA_VIDEO_FORMAT_xRGB:
            return ChannelOrder{1, 2, 3, -1};
        case SPA_VIDEO_FORMAT_xBGR:
            return ChannelOrder{3, 2, 1, -1};
        default:
            return std::nullopt;
    }
}

constexpr std::uint64_t bytesPerPixel = 4;

// The region's bytes may sit at any alignment: structures are copied out, never cast.
template <typename T>
T readAt(const unsigned char* region, std::uint64_t offset) {
    T value;
    std::memcpy(&value, region + offset, sizeof(T));
    return value;
}

QImage convert(const unsigned char* pixels, int width, int height, std::uint64_t stride,
               ChannelOrder order) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = pixels + stride * std::uint64_t(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += bytesPerPixel) {
            const int alpha = order.alpha < 0 ? 255 : source[order.alpha];
            line[x] = qRgba(source[order.red], source[order.green], source[order.blue], alpha);
        }
    }
    return image;
}

}  // namespace

void CursorMetaDecoder::read(const void* meta, std::size_t size) {
    const auto* region = static_cast<const unsigned char*>(meta);
    if (region == nullptr || size < sizeof(spa_meta_cursor)) return;
    const auto cursor = readAt<spa_meta_cursor>(region, 0);
    if (!spa_meta_cursor_is_valid(&cursor)) {
        m_position.reset();
        return;
    }
    const QPoint position(cursor.position.x, cursor.position.y);
    if (cursor.bitmap_offset == 0) {  // the same image as before
        m_position = position;
        return;
    }
    const std::uint64_t bitmapAt = cursor.bitmap_offset;
    if (bitmapAt < sizeof(spa_meta_cursor) || bitmapAt + sizeof(spa_meta_bitmap) > size) return;
    const auto bitmap = readAt<spa_meta_bitmap>(region, bitmapAt);
    if (!spa_meta_bitmap_is_valid(&bitmap)) {  // no new image either
        m_position = position;
        return;
    }
    const QPoint hotSpot(cursor.hotspot.x, cursor.hotspot.y);
    if (bitmap.offset == 0 || bitmap.size.width == 0 || bitmap.size.height == 0) {
        // A pointer shown without an image.
        m_position = position;
        m_image = QImage();
        m_hotSpot = hotSpot;
        return;
    }
    if (bitmap.offset < sizeof(spa_meta_bitmap) || bitmap.size.width > maxImageSide ||
        bitmap.size.height > maxImageSide || bitmap.stride < 0)
        return;
    const std::uint64_t width = bitmap.size.width, height = bitmap.size.height;
    const auto stride = std::uint64_t(bitmap.stride);
    const std::uint64_t pixelsAt = bitmapAt + bitmap.offset;
    if (stride < width * bytesPerPixel ||
        pixelsAt + (height - 1) * stride + width * bytesPerPixel > size)
        return;
    const std::optional<ChannelOrder> order = channelOrder(bitmap.format);
    m_position = position;
    m_hotSpot = hotSpot;
    // A format we cannot read: the pointer is there, its image unknown.
    m_image =
        order ? convert(region + pixelsAt, int(width), int(height), stride, *order) : QImage();
}

#else

void CursorMetaDecoder::read(const void*, std::size_t) {}

#endif

std::optional<PointerState> CursorMetaDecoder::current() const {
    if (!m_position) return std::nullopt;
    PointerState state;
    state.position = *m_position;
    state.image = m_image;
    state.hotSpot = m_hotSpot;
    return state;
}
