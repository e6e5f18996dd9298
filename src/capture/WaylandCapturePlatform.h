#pragma once

#include <QDBusConnection>
#include <chrono>
#include <memory>

#include "capture/CapturePlatform.h"
#include "capture/PortalRequest.h"
#include "capture/ScreenCastPointerReader.h"

// The capture backend of a Wayland session, through the desktop's portals on the session
// bus: the Screenshot portal for pixels, the ScreenCast portal's pointer metadata where
// offered, the GlobalShortcuts portal for the capture key where offered. No frame can
// stand at a chosen place and no click is heard anywhere: the abilities say so.
class WaylandCapturePlatform {
  public:
    // Nothing when the bus has no portal offering screenshots (asked with a short wait).
    // `timeout` bounds each later question to the portal; `openCursor` opens the pointer's
    // stream (PipeWire when not given).
    static std::unique_ptr<CapturePlatform> create(
        QDBusConnection bus = QDBusConnection::sessionBus(),
        std::chrono::milliseconds timeout = PortalRequest::DefaultTimeout,
        ScreenCastPointerReader::CursorFactory openCursor = {});
};
