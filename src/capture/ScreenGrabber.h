#pragma once

#include <QImage>
#include <QRect>

// Reads the pixels the desktop shows, whatever window they belong to.
class ScreenGrabber {
  public:
    virtual ~ScreenGrabber() = default;

    // The pixels of `area` (screen pixels) as an opaque RGB32 image of exactly that size;
    // parts of the area that lie off the screen come back black. Throws PeloramaError
    // when the screen cannot be read.
    virtual QImage grab(const QRect& area) = 0;
};
