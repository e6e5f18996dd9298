#include "capture/BalloonPlacement.h"

#include <algorithm>

namespace {

// The arrow at the box's corner nearest the click, that corner being its tip.
BalloonSpot pointedAt(QRect box, QPoint click) {
    const bool west = 2 * click.x() < 2 * box.x() + box.width();
    const bool north = 2 * click.y() < 2 * box.y() + box.height();
    const QPoint tip(west ? box.x() : box.x() + box.width(),
                     north ? box.y() : box.y() + box.height());
    const qint32 arrow = north ? (west ? Balloon::NorthWest : Balloon::NorthEast)
                               : (west ? Balloon::SouthWest : Balloon::SouthEast);
    return {box, arrow, tip};
}

}  // namespace

namespace BalloonPlacement {

BalloonSpot place(QSize slide, QPoint click, QSize balloon) {
    const int slideW = std::max(1, slide.width());
    const int slideH = std::max(1, slide.height());
    const int w = std::clamp(balloon.width(), 1, slideW);
    const int h = std::clamp(balloon.height(), 1, slideH);
    const QPoint c(std::clamp(click.x(), 0, slideW - 1), std::clamp(click.y(), 0, slideH - 1));

    // How far the box may stand from the click on each side and stay inside: at least
    // one pixel for the side to fit, at most Gap.
    const int spareRight = slideW - w - c.x();
    const int spareLeft = c.x() - w + 1;
    const int spareBelow = slideH - h - c.y();
    const int spareAbove = c.y() - h + 1;
    const int rightX = c.x() + std::clamp(spareRight, 1, Gap);
    const int leftX = c.x() - std::clamp(spareLeft, 1, Gap) - w + 1;
    const int belowY = c.y() + std::clamp(spareBelow, 1, Gap);
    const int aboveY = c.y() - std::clamp(spareAbove, 1, Gap) - h + 1;
    const bool fitsRight = spareRight >= 1;
    const bool fitsLeft = spareLeft >= 1;
    const bool fitsBelow = spareBelow >= 1;
    const bool fitsAbove = spareAbove >= 1;

    const auto box = [&](int x, int y) {
        return pointedAt(QRect(std::clamp(x, 0, slideW - w), std::clamp(y, 0, slideH - h), w, h),
                         c);
    };
    const bool horizontal = fitsRight || fitsLeft;
    const bool vertical = fitsBelow || fitsAbove;
    const int x = fitsRight ? rightX : leftX;
    const int y = fitsBelow ? belowY : aboveY;
    if (horizontal && vertical) return box(x, y);
    // Clear of the click on one axis is enough: slide along the other into the slide.
    if (vertical) return box(rightX, y);
    if (horizontal) return box(x, belowY);
    // No place avoids the click: the side with the most room, then into the slide.
    return box(spareRight >= spareLeft ? rightX : leftX,
               spareBelow >= spareAbove ? belowY : aboveY);
}

}  // namespace BalloonPlacement
