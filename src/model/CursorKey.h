#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

// The key under which a cursor image is shared in a tour's cursor store. It is made from
// the image itself (size, hot spot and ARGB pixels), not from anything the windowing
// system hands out, so that the same pointer gets the same key in every session and in
// every tour file, and two different pointers never share one image by accident.
namespace CursorKey {

// The decimal text of a non-zero 63-bit hash of the cursor; empty for a null image.
QString of(const QImage& image, QPoint hotSpot);

}  // namespace CursorKey
