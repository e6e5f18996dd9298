#pragma once

#include <QStringList>
#include <memory>

class Tour;

// Program-wide state: the tour being edited (or none) and the registered number of
// the "Pelorama Slide" drag format, folded to its signed 16-bit reading.
extern std::unique_ptr<Tour> CurrentTour;
extern qint32 SlideClipFormat;

// The tour being edited, or nullptr: the one way the main window and its parts reach it.
inline Tour* currentTour() {
    return CurrentTour.get();
}

namespace general {
// Folds a registered format number into -32768..32767 (0 stays 0).
qint32 foldClipFormat(quint32 registered);
// The command line as one text, the way a tour path is handed over at start-up.
QString commandLineText(const QStringList& arguments);
}  // namespace general
