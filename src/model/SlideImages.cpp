#include "model/SlideImages.h"

#include "model/Slide.h"
#include "model/Tour.h"

bool SlideImages::showsBackground(const Slide& s) {
    return !s.bkImageRef().isEmpty();
}

bool SlideImages::showsCursor(const Slide& s) {
    return s.hasCursor() && s.myCursor();
}

void SlideImages::take(Tour& tour, const Slide& s, const Held& held) {
    if (showsBackground(s)) {
        const auto& bk = held.background;
        tour.Bkgds()->acquire(s.bkImageRef(), bk ? bk->image : nullptr, bk ? bk->position : 0);
    }
    if (!showsCursor(s)) return;
    try {
        const auto& c = held.cursor;
        tour.CursorImages()->acquire(s.myCursor()->cursorKey(), c ? c->image : nullptr,
                                     c ? c->position : 0);
    } catch (...) {
        if (showsBackground(s)) tour.Bkgds()->release(s.bkImageRef());
        throw;
    }
}

SlideImages::Held SlideImages::release(Tour& tour, const Slide& s) {
    Held held;
    if (showsBackground(s)) held.background = tour.Bkgds()->release(s.bkImageRef());
    if (!showsCursor(s)) return held;
    try {
        held.cursor = tour.CursorImages()->release(s.myCursor()->cursorKey());
    } catch (...) {
        // A missing cursor image must not cost the background its count.
        if (showsBackground(s)) {
            const auto& bk = held.background;
            tour.Bkgds()->acquire(s.bkImageRef(), bk ? bk->image : nullptr, bk ? bk->position : 0);
        }
        throw;
    }
    return held;
}
