#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// "Génération du tour…": counts the exported slides. "Annuler", Escape and the close
// box do not close it: they ask the export to stop, and the export asks the author.
class ExportProgressDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit ExportProgressDialog(QWidget* parent = nullptr);

    // What is being made, above the bar.
    void setText(const QString& text);
    void setProgress(int done, int total);
    // Whether the author asked to stop since the last call.
    bool takeInterruptRequest();
    // Shows `done` of `total`, then paints the dialog and takes its button and Escape
    // (it is modal, so the rest of the program waits): whether the author asked to stop.
    bool advance(int done, int total);

  public slots:
    void reject() override;

  private:
    QLabel* m_label;
    QProgressBar* m_bar;
    bool m_interruptRequested = false;
};
