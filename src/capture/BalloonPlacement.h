#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "model/Balloon.h"

// Where a new capture's balloon goes: near the click, its arrow turned towards it, never
// over it when the slide leaves room, and always inside the slide.
struct BalloonSpot {
    QRect rect;  // the balloon's whole box, its arrow included, in slide pixels
    qint32 arrowPos = Balloon::NorthWest;
    // The arrow's tip, the box's corner on the arrow's side (as the balloon is drawn).
    QPoint arrowTip;
    bool operator==(const BalloonSpot&) const = default;
};

namespace BalloonPlacement {

// Pixels between the click and the balloon, so the arrow's tip does not sit on it; fewer
// (down to one) when only that lets the balloon stay beside the click.
inline constexpr int Gap = 4;

// Below and to the right of the click when it fits there, else below-left, above-right,
// above-left; when no corner fits, beside the click on one side and slid along it into
// the slide. A balloon larger than the slide is cut to it. A click outside the slide
// counts as the nearest pixel inside.
BalloonSpot place(QSize slide, QPoint click, QSize balloon);

}  // namespace BalloonPlacement
