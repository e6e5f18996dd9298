#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>

#include "imaging/StandardPointers.h"
#include "model/TourCommand.h"

class Tour;

// Giving a slide a pointer that no capture brought: one of the standard pointers, or any
// pointer image. The image is stored in the tour's cursor images under the key made
// from its pixels and hot spot, so a pointer put on several slides is stored once; the
// slide then shows it exactly like a captured cursor (glide, playback, export).
namespace PointerEdits {

// Shows `image` on slide `key` with its hot spot at `at` (slide pixels), visible, in
// place of the slide's cursor if it had one. One step of undo.
std::unique_ptr<TourCommand> setPointer(Tour& tour, const QString& key, const QImage& image,
                                        QPoint hotSpot, QPoint at);
std::unique_ptr<TourCommand> addStandardPointer(Tour& tour, const QString& key,
                                                StandardPointers::Kind kind, QPoint at);

}  // namespace PointerEdits
