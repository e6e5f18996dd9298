#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Puts a picture of any size on a slide of a given size and colour: either at its own
// size, centred (a larger picture loses its edges evenly), or scaled to fit whole,
// keeping its proportions, centred. Uncovered parts and transparent pixels show the
// slide's colour, so the result is always opaque and exactly the slide's size.
namespace ImageFit {

enum class Mode { Centre, Scale };

QImage onSlide(const QImage& picture, QSize slide, const QColor& colour, Mode mode);

}  // namespace ImageFit
