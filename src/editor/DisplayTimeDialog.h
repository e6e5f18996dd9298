#pragma once

#include <QDialog>
#include <optional>

class QDoubleSpinBox;
class QRadioButton;

// Asks how long a slide shows: the automatic timing, or a fixed time in seconds (half a
// second to ten minutes, by half seconds).
class DisplayTimeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DisplayTimeDialog(std::optional<int> ms, QWidget* parent = nullptr);

    // In milliseconds; none: "Automatique".
    std::optional<int> displayTime() const;

  private:
    std::optional<int> m_initial;
    double m_shownInitially = 0;
    QRadioButton* m_automatic = nullptr;
    QRadioButton* m_fixed = nullptr;
    QDoubleSpinBox* m_seconds = nullptr;
};
