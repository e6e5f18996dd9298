#pragma once

#include <memory>

#include "capture/CapturePlatform.h"

// The capture backend of a Wayland session, through the desktop's portals on the session
// bus: the Screenshot portal for pixels, the ScreenCast portal's pointer metadata where
// offered, the GlobalShortcuts portal for the capture key where offered. No frame can
// stand at a chosen place and no click is heard anywhere: the abilities say so.
class WaylandCapturePlatform {
  public:
    // Nothing when the session bus has no portal offering screenshots.
    static std::unique_ptr<CapturePlatform> create();
};
