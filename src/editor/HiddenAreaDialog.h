#pragma once

#include <QDialog>

#include "model/SlideExtras.h"

class QSpinBox;

// Asks for the size of the squares that hide an area of a slide.
class HiddenAreaDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int MinBlockSize = 2;
    static constexpr int MaxBlockSize = 100;

    explicit HiddenAreaDialog(const SlideExtras::HiddenArea& initial, QWidget* parent = nullptr);

    // The area is kept from the initial value.
    SlideExtras::HiddenArea hiddenArea() const;

  private:
    SlideExtras::HiddenArea m_initial;
    QSpinBox* m_blockSize = nullptr;
};
