#pragma once

#include <QImage>
#include <QStringList>

#include "imaging/CompressedImage.h"
#include "model/Tour.h"

// What tests read back from a tour: its slides' order and the pictures they show.
namespace TourContents {

inline QStringList slideKeys(const Tour& tour) {
    QStringList keys;
    for (const auto& e : *tour.slides()) keys << e.value->key();
    return keys;
}

// The background stored for the slide at `position` (from 1), decoded.
inline QImage background(const Tour& tour, int position) {
    const BkgdImage& image = tour.Bkgds()->Item(tour.slides()->Item(position)->bkImageRef());
    return CompressedImage{image.pictureData(), image.CompressedSize(), image.OriginalSize()}
        .toPicture()
        .image();
}

}  // namespace TourContents
