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
    auto tour = std::make_unique<Tour>();
    if (!ErrorEdge::run([&] { tour->Init(); })) return false;
    m_window.aboutToReplace();
    CurrentTour = std::move(tour);
    return true;
}
