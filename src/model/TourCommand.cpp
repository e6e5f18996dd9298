#include "model/TourCommand.h"

#include "model/Tour.h"

TourCommand::TourCommand(Tour& tour, const QString& text) : m_tour(tour) {
    setText(text);
}

void TourCommand::redo() {
    m_tour.setFocusSlide(apply());
}

void TourCommand::undo() {
    m_tour.setFocusSlide(revert());
}
