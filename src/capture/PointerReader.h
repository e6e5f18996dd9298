#pragma once

#include <QImage>
#include <QPoint>

// The mouse pointer as the desktop shows it at one moment.
struct PointerState {
    QPoint position;  // the hot spot on the screen, in pixels
    QImage image;     // ARGB32 (not premultiplied); null when no pointer image is shown
    QPoint hotSpot;   // the tip's place inside the image
    // Over a window of this program, which a capture shows without its pointer.
    bool overOwnWindow = false;
};

class PointerReader {
  public:
    virtual ~PointerReader() = default;
    virtual PointerState read() = 0;
};
