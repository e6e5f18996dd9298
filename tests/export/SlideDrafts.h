#pragma once

#include <QString>

#include "model/TourBuilder.h"

// Slides of a tour being built for the texts' tests: an empty slide, and a text shown or
// hidden in its balloon or note.
namespace SlideDrafts {

inline Slide* addSlide(TourBuilder& build, const QString& key) {
    Slide* s = build.addSlide(key);
    build.slide(s).Init();
    return s;
}

template <typename Draft>
void showText(Draft a, const QString& text, bool visible = true) {
    a.setRtfText(text);
    a.setVisible(visible);
}

}  // namespace SlideDrafts
