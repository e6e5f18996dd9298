#pragma once

#include <memory>

#include "capture/CaptureKey.h"
#include "capture/ClickWatcher.h"
#include "capture/PointerReader.h"
#include "capture/ScreenGrabber.h"

// What a desktop lets capture do, so that the interface offers only that.
struct CaptureAbilities {
    // A key of the keyboard triggers a capture whichever program has the keyboard.
    bool captureKey = true;
    // Presses of the left button anywhere are heard (capture on each click).
    bool clicks = true;
    // The pointer's place and image come with each capture.
    bool pointer = true;
    // A window of ours may stand at a place we choose, above the others: the frame
    // around the captured area. Without it the area is chosen on a still picture of the
    // screen.
    bool frame = true;
    // The desktop asks the author before each capture.
    bool asksEachTime = false;
};

// What capture needs from the desktop, one object per concern, all of one backend.
class CapturePlatform {
  public:
    CapturePlatform(std::unique_ptr<ScreenGrabber> screen, std::unique_ptr<PointerReader> pointer,
                    std::unique_ptr<CaptureKey> key, std::unique_ptr<ClickWatcher> clicks,
                    CaptureAbilities abilities = {})
        : m_screen(std::move(screen)),
          m_pointer(std::move(pointer)),
          m_key(std::move(key)),
          m_clicks(std::move(clicks)),
          m_abilities(abilities) {}

    const CaptureAbilities& abilities() const { return m_abilities; }

    ScreenGrabber& screen() const { return *m_screen; }
    PointerReader& pointer() const { return *m_pointer; }
    CaptureKey& key() const { return *m_key; }
    ClickWatcher& clicks() const { return *m_clicks; }

  private:
    std::unique_ptr<ScreenGrabber> m_screen;
    std::unique_ptr<PointerReader> m_pointer;
    std::unique_ptr<CaptureKey> m_key;
    std::unique_ptr<ClickWatcher> m_clicks;
    CaptureAbilities m_abilities;
};
