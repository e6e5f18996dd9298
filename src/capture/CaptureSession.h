#pragma once

#include <QProcessEnvironment>

// The kind of desktop session the program runs in, told by the variables the session
// sets: a Wayland session stays one when our windows go through XWayland, since there
// the screen can be read only through the desktop's portals.
enum class CaptureSession { X11, Wayland, None };

class CaptureSessionKind {
  public:
    // XDG_SESSION_TYPE when it names one of the two, else WAYLAND_DISPLAY, else DISPLAY.
    static CaptureSession of(const QProcessEnvironment& environment);
    static CaptureSession current() { return of(QProcessEnvironment::systemEnvironment()); }
};
