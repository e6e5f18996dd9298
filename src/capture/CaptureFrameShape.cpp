#include "capture/CaptureFrameShape.h"

#include <algorithm>
#include <cmath>

namespace {

// The rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded, with its
// corners rounded by an ellipse of `diameter` pixels: a pixel belongs to it when its
// centre lies inside the rounded outline.
QRegion roundRect(int x1, int y1, int x2, int y2, int diameter) {
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0) return {};
    const double r = std::min({diameter / 2.0, w / 2.0, h / 2.0});
    const int cornerRows = int(std::ceil(r));
    const auto inset = [r](int fromEdge) {
        const double dy = r - (fromEdge + 0.5);
        if (dy <= 0) return 0;
        const double dx = std::sqrt(r * r - dy * dy);
        return std::max(0, int(std::ceil(r - dx - 0.5)));
    };
    QRegion region;
    if (h > 2 * cornerRows) region = QRegion(x1, y1 + cornerRows, w, h - 2 * cornerRows);
    for (int row = 0; row < std::min(cornerRows, h); ++row) {
        for (const int y : {y1 + row, y2 - 1 - row}) {
            const int in = inset(std::min(y - y1, y2 - 1 - y));
            region += QRect(x1 + in, y, w - 2 * in, 1);
        }
    }
    return region;
}

}  // namespace

QRegion CaptureFrameShape::region() const {
    const int w = m_area.width();
    const int h = m_area.height();
    const QRegion ring = roundRect(20, 1, w + 26, h + 6, 8).subtracted(QRegion(hole()));
    const QRegion upperTab = roundRect(1, 3, 20, 43, 8);
    const QRegion lowerTab = roundRect(w + 26, h - 40, w + 46, h, 8);
    return ring.united(upperTab).united(lowerTab).intersected(QRect(QPoint(0, 0), windowSize()));
}

QPoint CaptureFrameShape::dropped(QPoint topLeft, const QRect& screen) const {
    const int w = m_area.width();
    const int h = m_area.height();
    QPoint p = topLeft;
    // In this order: a larger area than the screen ends at its bottom and right edges.
    if (p.y() < screen.top()) p.setY(screen.top() - HoleOffset.y());
    if (p.x() < screen.left()) p.setX(screen.left() - HoleOffset.x());
    const int lowest = screen.top() + screen.height() - (h + HoleOffset.y());
    if (p.y() > lowest) p.setY(lowest);
    const int rightmost = screen.left() + screen.width() - (w + HoleOffset.x());
    if (p.x() > rightmost) p.setX(rightmost);
    return p;
}

bool CaptureFrameShape::contains(const QRect& area, QPoint point) {
    return point.x() >= area.left() && point.x() <= area.left() + area.width() &&
           point.y() >= area.top() && point.y() <= area.top() + area.height();
}
