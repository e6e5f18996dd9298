#pragma once

#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QPoint>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// The cursor metadata a producer writes in a buffer, described field by field so that a
// test can make any of them lie.
struct CursorMetaSpec {
    std::uint32_t id = 7;
    QPoint position{100, 200};
    QPoint hotSpot{3, 4};
    bool withBitmap = true;
    std::uint32_t format = SPA_VIDEO_FORMAT_RGBA;
    std::uint32_t width = 2, height = 2;
    std::int32_t stride = 8;
    std::vector<std::uint8_t> pixels;           // `height` rows of `stride` bytes; zeros when empty
    std::optional<std::uint32_t> bitmapOffset;  // instead of right after the cursor
    std::optional<std::uint32_t> pixelsOffset;  // instead of right after the bitmap
    // Instead of ending right after the last pixel of the last row.
    std::optional<std::size_t> regionSize;
};

// The bitmap at `bitmapOffset` and the pixels at `pixelsOffset` from it, as far as they fit
// in the region.
inline std::vector<std::uint8_t> encodeCursorMeta(const CursorMetaSpec& spec) {
    spa_meta_cursor cursor{};
    cursor.id = spec.id;
    cursor.position = {spec.position.x(), spec.position.y()};
    cursor.hotspot = {spec.hotSpot.x(), spec.hotSpot.y()};
    spa_meta_bitmap bitmap{};
    bitmap.format = spec.format;
    bitmap.size = {spec.width, spec.height};
    bitmap.stride = spec.stride;
    bitmap.offset = spec.pixelsOffset.value_or(sizeof bitmap);
    cursor.bitmap_offset = spec.withBitmap ? spec.bitmapOffset.value_or(sizeof cursor) : 0;
    const std::size_t pixelsAt = std::size_t(cursor.bitmap_offset) + bitmap.offset;
    const std::size_t lastRowEnd =
        spec.height == 0 ? 0 : std::size_t(spec.stride) * (spec.height - 1) + spec.width * 4;
    const std::size_t natural =
        spec.withBitmap ? std::max(cursor.bitmap_offset + sizeof bitmap, pixelsAt + lastRowEnd)
                        : sizeof cursor;

    std::vector<std::uint8_t> region(spec.regionSize.value_or(natural));
    const auto put = [&region](std::size_t at, const void* bytes, std::size_t count) {
        if (count > 0 && at < region.size())
            std::memcpy(region.data() + at, bytes, std::min(count, region.size() - at));
    };
    put(0, &cursor, sizeof cursor);
    if (spec.withBitmap) {
        put(cursor.bitmap_offset, &bitmap, sizeof bitmap);
        put(pixelsAt, spec.pixels.data(), std::min(spec.pixels.size(), lastRowEnd));
    }
    return region;
}

// Bytes placed right before a page that may not be read: a read past their end crashes
// the test instead of going unnoticed.
class GuardedBytes {
  public:
    explicit GuardedBytes(const std::vector<std::uint8_t>& bytes) {
        const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
        const std::size_t dataPages = (bytes.size() + page - 1) / page;
        m_length = (dataPages + 1) * page;
        m_map =
            ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Q_ASSERT(m_map != MAP_FAILED);
        auto* guard = static_cast<std::uint8_t*>(m_map) + dataPages * page;
        ::mprotect(guard, page, PROT_NONE);
        m_data = guard - bytes.size();
        if (!bytes.empty()) std::memcpy(m_data, bytes.data(), bytes.size());
        m_size = bytes.size();
    }
    ~GuardedBytes() { ::munmap(m_map, m_length); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

  private:
    void* m_map = nullptr;
    std::size_t m_length = 0;
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};
