#pragma once

#include <memory>

#include "capture/CapturePlatform.h"

// The capture backend of an X11 session, on the application's own xcb connection: the
// root window's pixels, the XFixes pointer image, and a passive key grab on the root
// window. Every xcb call of the program lives behind this one entry.
class X11CapturePlatform {
  public:
    // Nothing when the application does not run on X11.
    static std::unique_ptr<CapturePlatform> create();
};
