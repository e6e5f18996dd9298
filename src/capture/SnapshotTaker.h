#pragma once

#include <QRect>
#include <optional>

#include "capture/PointerReader.h"
#include "capture/ScreenGrabber.h"
#include "imaging/Picture.h"
#include "model/CaptureRecorder.h"

// One capture as it goes to the tour: the pixels of the area and the pointer, when it
// was inside the area and not over one of our own windows.
struct Snapshot {
    Picture picture;
    std::optional<CapturedCursor> cursor;
};

// Reads the screen under an area, then the pointer.
class SnapshotTaker {
  public:
    SnapshotTaker(ScreenGrabber& screen, PointerReader& pointer)
        : m_screen(screen), m_pointer(pointer) {}

    // Throws PeloramaError when the screen cannot be read.
    Snapshot take(const QRect& area) const;

  private:
    ScreenGrabber& m_screen;
    PointerReader& m_pointer;
};
