#pragma once

#include <QString>

class Slide;
class Tour;

// The main window's caption: "Pelorama - /home/jo/demo.plr[*] [vue 3/12 : masquée]", the
// tour's file (or its name while it has none), the slide shown among the slides, or
// "[ Exécution ]" while the tour plays. "[*]" is where Qt puts the mark of unsaved
// changes.
class WindowCaption {
  public:
    static QString text(const Tour* tour, bool inDesignMode, const Slide* current, int position,
                        int count);
};
