#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <array>

// The geometry of a speech balloon of W x H pixels: a body with corners cut at 45
// degrees by the angle size G, less a band of the arrow size A along the two sides that
// meet at the arrow's corner, plus the triangular arrow that ends in that corner.
class BalloonShape {
  public:
    enum ArrowPosition { NorthWest = 0, NorthEast = 1, SouthEast = 2, SouthWest = 3 };
    static constexpr int GripSize = 9;
    // The largest arrow the menu offers; a larger one (a damaged file) draws as this one.
    static constexpr int MaxArrowSize = 36;

    // A negative side counts as 0, an arrow size outside 0..MaxArrowSize as the nearest.
    BalloonShape(int width, int height, int arrowPosition, int arrowSize, int angleSize);

    static int clampedArrowSize(int arrowSize);

    // Ten points in drawing order; the last repeats the first.
    std::array<QPoint, 10> outline() const;
    // Where the text goes: inside the body with a margin of G on every side. Never of
    // negative size, however small the balloon.
    QRect textArea() const;
    // The square the resize grip needs visible whatever the arrow.
    QRect gripSquare() const;
    // The window's visible part: the outline, and the grip's square in design mode. Made
    // in a time that does not grow with the balloon's size.
    QRegion region(bool withGrip) const;

  private:
    QRegion outlineRegion() const;

    int m_w;
    int m_h;
    int m_position;
    int m_a;
    int m_g;
};
