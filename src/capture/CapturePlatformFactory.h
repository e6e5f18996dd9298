#pragma once

#include <memory>

#include "capture/CapturePlatform.h"

// Chooses the capture backend of this session, in one place.
class CapturePlatformFactory {
  public:
    // The null backend when PELORAMA_CAPTURE is "null" (tests), the X11 one on an X11
    // session, and nothing where the screen cannot be captured (Wayland, no display).
    static std::unique_ptr<CapturePlatform> create();
};
