#pragma once

#include <QImage>
#include <QRect>

#include "model/SlideExtras.h"

// Draws what a slide's extras put on its background: hidden areas pixelated, then the
// highlights' frames and the dimming round them. Every output goes through here, so the
// pixels of a hidden area never leave the stored capture.
class SlideMarksPainter {
  public:
    // `image` shows the slide scaled by (scaleX, scaleY): 1 for the slide's own size, less
    // for a thumbnail.
    static void paint(QImage& image, const SlideExtras& extras, qreal scaleX = 1, qreal scaleY = 1);

    // Replaces each block of `area` (cut to the image) by its mean colour. Blocks start
    // at the area's corner; a last block thinner than two pixels joins the one before, and
    // an area thinner than two pixels grows to two, so no block keeps a pixel as it was.
    static void pixelate(QImage& image, const QRect& area, int blockSize);

    // The area of a rectangle on the slide in an image scaled as above, grown to whole
    // pixels so that it covers every pixel the rectangle touches.
    static QRect scaled(const QRect& area, qreal scaleX, qreal scaleY);
};
