#pragma once

#include <QUndoStack>
#include <memory>

#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

// Makes a tour modified the way the author would without changing anything visible:
// options confirmed as they were.
inline void markModified(Tour& tour) {
    tour.run(std::make_unique<TourOptionsCommand>(tour, QStringLiteral("les options du tour"),
                                                  tour.options()));
}

// Gives the tour another name, as the options dialog confirmed does.
inline void renameTour(Tour& tour, const QString& name) {
    Tour::Options options = tour.options();
    options.myName = name;
    tour.run(
        std::make_unique<TourOptionsCommand>(tour, QStringLiteral("les options du tour"), options));
}

// Takes the tour as it is now for the one last saved, as a save does, where the test needs
// the tour to stay in no file (a title bar that shows its name, no recent tour).
inline void markUnmodified(Tour& tour) {
    tour.undoStack()->setClean();
}
