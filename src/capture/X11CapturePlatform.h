#pragma once

#include <memory>

#include "capture/CapturePlatform.h"

// The capture backend of an X11 session, on the application's own xcb connection: the
// root window's pixels, the XFixes pointer image, a passive key grab on the root window
// and the raw button presses of XInput 2 (X11ClickWatcher). Every xcb call of the
// program lives behind this one entry.
class X11CapturePlatform {
  public:
    // Nothing when the application does not run on X11.
    static std::unique_ptr<CapturePlatform> create();
};
