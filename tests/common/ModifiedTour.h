#pragma once

#include <memory>

#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

// Makes a tour modified the way the author would without changing anything visible:
// options confirmed as they were.
inline void markModified(Tour& tour) {
    tour.run(std::make_unique<TourOptionsCommand>(tour, QStringLiteral("les options du tour"),
                                                  tour.options()));
}
