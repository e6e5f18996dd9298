#include "capture/NullCapturePlatform.h"

#include "capture/NullCaptureKey.h"
#include "capture/NullClickWatcher.h"
#include "capture/NullPointerReader.h"
#include "capture/NullScreenGrabber.h"

std::unique_ptr<CapturePlatform> NullCapturePlatform::create(CaptureAbilities abilities) {
    return std::make_unique<CapturePlatform>(
        std::make_unique<NullScreenGrabber>(), std::make_unique<NullPointerReader>(),
        std::make_unique<NullCaptureKey>(), std::make_unique<NullClickWatcher>(), abilities);
}
