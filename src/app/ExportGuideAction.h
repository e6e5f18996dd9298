#pragma once

class QWidget;
class Tour;

// The editor's "Exporter un guide...": the current tour becomes a printable step-by-step
// guide (PDF, Markdown or HTML) under the name the author chooses; the file dialog asks
// before an existing file is replaced. The steps are drawn behind the export's progress
// dialog, whose "Annuler" stops the guide with nothing changed. A place the guide must not
// touch, or a file the system refuses, is told in one plain box; anything else goes
// through the error convention.
class ExportGuideAction {
  public:
    explicit ExportGuideAction(QWidget* parent);

    // Writes the guide of CurrentTour. False when the command was given up after an error.
    bool run();

  private:
    void writeGuide(const Tour& tour);

    QWidget* m_parent;
};
