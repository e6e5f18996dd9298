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

  protected:
    // The pixels of `area` (screen pixels) out of a picture of the screen taken at `scale`
    // picture pixels a screen pixel, its top-left at screen (0, 0): an opaque RGB32 image
    // of exactly the area's size, black where the picture does not reach. Throws
    // PeloramaError when the image cannot be allocated.
    static QImage areaOf(const QImage& picture, const QRect& area, int scale = 1);
};
