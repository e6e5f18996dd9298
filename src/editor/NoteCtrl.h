#pragma once

#include "editor/TextAnnotationCtrl.h"

class QLabel;

// A slide's note: a framed rectangle with an icon at the top and the rich text below it,
// down to nine tenths of its height.
class NoteCtrl : public TextAnnotationCtrl {
    Q_OBJECT

  public:
    explicit NoteCtrl(QWidget* parent = nullptr);

    // The smallest height whose nine tenths hold the icon and the whole text.
    int heightForText() const override;

  protected:
    QRect textArea() const override;
    QPoint overflowMarkAt() const override;
    void layOut() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* m_icon;
};
