#pragma once

#include <optional>

#include "model/BkgdImages.h"
#include "model/CursorImages.h"

class Slide;
class Tour;

// The references a slide in the list holds on stored images: one on its background
// image, one on its cursor's image. Taking and releasing them is all or nothing.
class SlideImages {
  public:
    // What a slide let go of: the images that left their stores with it, so that taking
    // the references again can put them back where they were. Also how a new slide
    // brings images that are not stored yet (position 0: at the end).
    struct Held {
        std::optional<BkgdImages::Released> background;
        std::optional<CursorImages::Released> cursor;
    };

    static void take(Tour& tour, const Slide& s, const Held& held = {});
    static Held release(Tour& tour, const Slide& s);

    // Whether the slide refers to a background image, to a cursor image.
    static bool showsBackground(const Slide& s);
    static bool showsCursor(const Slide& s);
};
