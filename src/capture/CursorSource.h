#pragma once

#include <optional>

#include "capture/PointerReader.h"

// The pointer as a stream of the screen reports it, read at any moment: a screen-cast
// stream sends the pointer's place and image beside its pictures.
class CursorSource {
  public:
    virtual ~CursorSource() = default;
    // The last pointer reported, its position in the stream's pixels (the monitor's
    // top-left at 0, 0); nothing before the first report or while the pointer is hidden.
    // Safe to call from the thread that owns the object while reports arrive on another.
    virtual std::optional<PointerState> latest() const = 0;
};
