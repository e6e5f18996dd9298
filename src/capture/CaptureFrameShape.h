#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

// The geometry of the capture frame for an area of W × H pixels: a window of
// (W + 46) × (H + 6) of which only a ring around the area and two tabs exist on screen.
// The ring is 3 pixels wide on the left, right and bottom and 2 on top; the area itself
// is a hole, so the screen under it shows through and takes the mouse.
class CaptureFrameShape {
  public:
    // Where the area starts inside the window.
    static constexpr QPoint HoleOffset{23, 3};

    explicit CaptureFrameShape(QSize area) : m_area(area) {}

    QSize area() const { return m_area; }
    QSize windowSize() const { return {m_area.width() + 46, m_area.height() + 6}; }
    QRect hole() const { return {HoleOffset, m_area}; }
    // What exists of the window, in window coordinates.
    QRegion region() const;

    // Where a window dropped at `topLeft` goes so that the area stays on `screen`: above
    // or left of it, the area snaps to its top or left edge; below or right of it, to its
    // bottom or right edge. An area larger than the screen ends at its bottom and right
    // edges.
    QPoint dropped(QPoint topLeft, const QRect& screen) const;

    // Whether a point lies in the area placed at `area`, its far edges included: a hot
    // spot on the line just past the last column or row still counts.
    static bool contains(const QRect& area, QPoint point);

  private:
    QSize m_area;
};
