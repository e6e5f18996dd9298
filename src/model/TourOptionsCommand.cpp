#include "model/TourOptionsCommand.h"

TourOptionsCommand::TourOptionsCommand(Tour& tour, const QString& text, Tour::Options options)
    : TourCommand(tour, text), m_new(std::move(options)) {}

QString TourOptionsCommand::apply() {
    if (!m_old) m_old = tour().options();
    tour().setOptions(m_new);
    return QString();
}

QString TourOptionsCommand::revert() {
    tour().setOptions(*m_old);
    return QString();
}
