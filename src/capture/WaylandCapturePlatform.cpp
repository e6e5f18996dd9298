#include "capture/WaylandCapturePlatform.h"

// Filled in by the portal backend.
std::unique_ptr<CapturePlatform> WaylandCapturePlatform::create() {
    return nullptr;
}
