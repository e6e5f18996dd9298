#include "editor/BalloonShape.h"

#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace {

// The region `r` widened by `extra` pixels at column `at` (or row, for Qt::Vertical):
// what lies from there on moves by `extra`, and the gap repeats the column at `at`.
QRegion stretched(const QRegion& r, Qt::Orientation along, int at, int extra) {
    if (extra <= 0 || r.isEmpty()) return r;
    const QRect all = r.boundingRect();
    const bool across = along == Qt::Horizontal;
    const QRect before = across ? QRect(all.left(), all.top(), at - all.left(), all.height())
                                : QRect(all.left(), all.top(), all.width(), at - all.top());
    const QRect from = across ? QRect(at, all.top(), all.right() - at + 1, all.height())
                              : QRect(all.left(), at, all.width(), all.bottom() - at + 1);
    const QRect line =
        across ? QRect(at, all.top(), 1, all.height()) : QRect(all.left(), at, all.width(), 1);
    QRegion result = (r & before) + (r & from).translated(across ? extra : 0, across ? 0 : extra);
    for (const QRect& piece : r& line)
        result += across ? QRect(at, piece.top(), extra, piece.height())
                         : QRect(piece.left(), at, piece.width(), extra);
    return result;
}

}  // namespace

int BalloonShape::clampedArrowSize(int arrowSize) {
    return std::clamp(arrowSize, 0, MaxArrowSize);
}

BalloonShape::BalloonShape(int width, int height, int arrowPosition, int arrowSize, int angleSize)
    : m_w(std::max(0, width)),
      m_h(std::max(0, height)),
      // A position outside the four corners (a damaged file) draws as the first one.
      m_position(arrowPosition >= NorthWest && arrowPosition <= SouthWest ? arrowPosition
                                                                          : NorthWest),
      m_a(clampedArrowSize(arrowSize)),
      m_g(angleSize) {}

std::array<QPoint, 10> BalloonShape::outline() const {
    const int w = m_w, h = m_h, a = m_a, g = m_g;
    switch (m_position) {
        case NorthEast:
            return {QPoint(w, 0),         QPoint(w - a, a + g), QPoint(w - a, h - g),
                    QPoint(w - a - g, h), QPoint(g, h),         QPoint(0, h - g),
                    QPoint(0, a + g),     QPoint(g, a),         QPoint(w - a - g, a),
                    QPoint(w, 0)};
        case SouthEast:
            return {QPoint(g, 0),     QPoint(w - a - g, 0),
                    QPoint(w - a, g), QPoint(w - a, h - a - g),
                    QPoint(w, h),     QPoint(w - a - g, h - a),
                    QPoint(g, h - a), QPoint(0, h - a - g),
                    QPoint(0, g),     QPoint(g, 0)};
        case SouthWest:
            return {QPoint(0, h),         QPoint(a, h - g - a), QPoint(a, g),
                    QPoint(a + g, 0),     QPoint(w - g, 0),     QPoint(w, g),
                    QPoint(w, h - g - a), QPoint(w - g, h - a), QPoint(a + g, h - a),
                    QPoint(0, h)};
        default:
            return {QPoint(0, 0),     QPoint(a + g, a), QPoint(w - g, a), QPoint(w, a + g),
                    QPoint(w, h - g), QPoint(w - g, h), QPoint(a + g, h), QPoint(a, h - g),
                    QPoint(a, a + g), QPoint(0, 0)};
    }
}

QRect BalloonShape::textArea() const {
    const int width = std::max(0, m_w - m_a - 2 * m_g);
    const int height = std::max(0, m_h - m_a - 2 * m_g);
    const bool arrowLeft = m_position == NorthWest || m_position == SouthWest;
    const bool arrowTop = m_position == NorthWest || m_position == NorthEast;
    const int left = arrowLeft ? m_a + m_g : m_g;
    const int top = arrowTop ? m_a + m_g : m_g;
    return QRect(left, top, width, height);
}

QRect BalloonShape::gripSquare() const {
    return QRect(m_w - GripSize, m_h - 2 * GripSize, GripSize, GripSize);
}

QRegion BalloonShape::region(bool withGrip) const {
    QRegion region = outlineRegion();
    if (withGrip) region += gripSquare();
    return region;
}

// Filling a polygon costs a pass per row of pixels. Every slanted edge lies within A + G
// of a corner, and between the corners the outline runs straight; so the outline is
// filled at a small size and its middle stretched to the real one: the same pixels.
QRegion BalloonShape::outlineRegion() const {
    const int corner = m_a + std::abs(m_g);
    const int small = 2 * corner + 8;  // both corners, and a straight band between them
    const int w = std::min(m_w, small);
    const int h = std::min(m_h, small);
    const auto points = BalloonShape(w, h, m_position, m_a, m_g).outline();
    const QRegion filled(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
    return stretched(stretched(filled, Qt::Horizontal, w / 2, m_w - w), Qt::Vertical, h / 2,
                     m_h - h);
}
