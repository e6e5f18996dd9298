#pragma once

#include <functional>

// "&Nouveau" (Ctrl+N): a new empty tour with the default settings becomes the current
// one, once the author had the chance to save the tour it replaces.
class NewTourAction {
  public:
    struct Window {
        // True when the author gave up (the save question answered Annuler).
        std::function<bool()> saveIfDirty;
        // The views let go of the current tour: it is about to go.
        std::function<void()> aboutToReplace;
    };

    explicit NewTourAction(Window window);

    // True when the new tour is current; the old one is kept on any failure.
    bool run();

  private:
    Window m_window;
};
