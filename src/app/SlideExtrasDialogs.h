#pragma once

#include <functional>

#include "editor/SlideMarksLayer.h"

class QDialog;
class QWidget;
class SlideViewer;

// Runs the dialogs of a slide's extras through the window's dialog runner, so that tests
// answer them as the author would: the links', highlights' and hidden areas' dialogs for
// the slide viewer's marks, and "Diapositive › Durée...".
class SlideExtrasDialogs {
  public:
    using Runner = std::function<void(QDialog&)>;
    using RunnerSource = std::function<Runner()>;

    SlideExtrasDialogs(QWidget* window, SlideViewer& viewer, RunnerSource runner);

    // Asks the shown slide's display time and sets it as one command.
    void chooseDisplayTime();

  private:
    SlideMarksLayer::Dialogs markDialogs();
    // Runs the dialog; whether the author accepted it.
    bool accepted(QDialog& dialog) const;

    QWidget* m_window;
    SlideViewer& m_viewer;
    RunnerSource m_runner;
};
