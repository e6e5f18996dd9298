#pragma once

#include <memory>

#include "capture/CapturePlatform.h"

// The backend without a desktop: a NullScreenGrabber, a NullPointerReader, a
// NullCaptureKey and a NullClickWatcher, which tests reach through the platform's parts.
class NullCapturePlatform {
  public:
    static std::unique_ptr<CapturePlatform> create(CaptureAbilities abilities = {});
};
