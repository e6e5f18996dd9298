#pragma once

class QWidget;

// The editor's "Exporter un guide...": the current tour becomes a printable step-by-step
// guide (PDF, Markdown or HTML) under the name the author chooses, as FileExportAction
// tells.
class ExportGuideAction {
  public:
    explicit ExportGuideAction(QWidget* parent);

    // Writes the guide of CurrentTour. False when the command was given up after an error.
    bool run();

  private:
    QWidget* m_parent;
};
