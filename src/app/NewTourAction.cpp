#include "app/NewTourAction.h"

#include <memory>

#include "app/general.h"
#include "frame/ErrorEdge.h"
#include "frame/Trace.h"
#include "model/Tour.h"

NewTourAction::NewTourAction(Window window) : m_window(std::move(window)) {}

bool NewTourAction::run() {
    Trace trace;
    if (currentTour() && m_window.saveIfDirty()) return false;
    std::unique_ptr<Tour> tour;
    if (!ErrorEdge::run([&] { tour = std::make_unique<Tour>(); })) return false;
    m_window.aboutToReplace();
    CurrentTour = std::move(tour);
    return true;
}
