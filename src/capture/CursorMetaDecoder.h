#pragma once

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <optional>

#include "capture/PointerReader.h"

// The pointer as told by the cursor metadata of a screen-cast stream's buffers, one
// buffer's metadata after another. A buffer tells the pointer's place, and its image only
// when the image changed: the decoder keeps the last image for the buffers that follow,
// also across a time the pointer was hidden.
//
// The metadata comes from another process: every offset, size and stride is checked
// against the region before a byte is read, and a region that does not hold together
// changes nothing.
class CursorMetaDecoder {
  public:
    // The largest pointer image taken, in either direction; a larger one is refused.
    static constexpr int maxImageSide = 1024;

    // Reads the cursor metadata region of one buffer: `size` bytes at `meta`.
    void read(const void* meta, std::size_t size);

    // The pointer as last told; nothing before the first report or while it is hidden.
    std::optional<PointerState> current() const;

  private:
    std::optional<QPoint> m_position;  // nothing while hidden
    QImage m_image;
    QPoint m_hotSpot;
};
