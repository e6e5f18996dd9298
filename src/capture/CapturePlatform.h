#pragma once

#include <memory>

#include "capture/CaptureKey.h"
#include "capture/ClickWatcher.h"
#include "capture/PointerReader.h"
#include "capture/ScreenGrabber.h"

// What capture needs from the desktop, one object per concern, all of one backend.
class CapturePlatform {
  public:
    CapturePlatform(std::unique_ptr<ScreenGrabber> screen, std::unique_ptr<PointerReader> pointer,
                    std::unique_ptr<CaptureKey> key, std::unique_ptr<ClickWatcher> clicks)
        : m_screen(std::move(screen)),
          m_pointer(std::move(pointer)),
          m_key(std::move(key)),
          m_clicks(std::move(clicks)) {}

    ScreenGrabber& screen() const { return *m_screen; }
    PointerReader& pointer() const { return *m_pointer; }
    CaptureKey& key() const { return *m_key; }
    ClickWatcher& clicks() const { return *m_clicks; }

  private:
    std::unique_ptr<ScreenGrabber> m_screen;
    std::unique_ptr<PointerReader> m_pointer;
    std::unique_ptr<CaptureKey> m_key;
    std::unique_ptr<ClickWatcher> m_clicks;
};
