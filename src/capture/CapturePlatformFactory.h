#pragma once

#include <QString>
#include <memory>

#include "capture/CapturePlatform.h"

// Chooses the capture backend of this session, in one place.
class CapturePlatformFactory {
  public:
    // The null backend when PELORAMA_CAPTURE is "null" (tests), with nothing but pixels
    // and no frame when it is "null-region"; the Wayland one, through
    // the desktop's portals, in a Wayland session (also when our windows go through
    // XWayland); the X11 one in an X11 session; nothing where the screen cannot be
    // captured, which unavailableReason() then explains.
    static std::unique_ptr<CapturePlatform> create();

    // Why create() gives nothing in this session, in French, for the author.
    static QString unavailableReason();
};
