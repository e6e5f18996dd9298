#pragma once

#include <QDialog>

#include "model/SlideExtras.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

// Asks how a frame round a control looks: its colour, its thickness, and whether the rest
// of the slide is dimmed.
class HighlightDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int MinThickness = 1;
    static constexpr int MaxThickness = 20;

    explicit HighlightDialog(const SlideExtras::Highlight& initial, QWidget* parent = nullptr);

    // The area is kept from the initial value.
    SlideExtras::Highlight highlight() const;

  private:
    void chooseColor();
    void showColor();

    SlideExtras::Highlight m_initial;
    qint32 m_color;  // 0x00BBGGRR
    QPushButton* m_colorButton = nullptr;
    QSpinBox* m_thickness = nullptr;
    QCheckBox* m_dimOutside = nullptr;
};
