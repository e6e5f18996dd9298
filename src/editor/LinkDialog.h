#pragma once

#include <QDialog>
#include <QString>

#include "model/SlideExtras.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tour;

// Asks where a link leads: the next slide, another slide of the tour, or a web address,
// and whether the slide waits for the viewer to click it. OK stays disabled while the web
// address is one a link may not open, and a label under it says why.
class LinkDialog : public QDialog {
    Q_OBJECT
  public:
    // `tour` lists the slides to choose from; `currentKey` is the slide being edited, which
    // is not offered. A target slide that is no longer in the tour shows "Vue suivante".
    LinkDialog(const Tour& tour, const QString& currentKey, const SlideExtras::Link& initial,
               QWidget* parent = nullptr);

    // The area is kept from the initial value.
    SlideExtras::Link link() const;

    void accept() override;

  private:
    void fillSlides(const Tour& tour, const QString& currentKey);
    void showChoice(const SlideExtras::Link& initial);
    void refresh();
    SlideExtras::Link::Target target() const;
    // Empty when OK may be pressed; otherwise the French reason it may not.
    QString refusal() const;

    SlideExtras::Link m_initial;
    QRadioButton* m_nextSlide = nullptr;
    QRadioButton* m_slide = nullptr;
    QComboBox* m_slides = nullptr;
    QRadioButton* m_web = nullptr;
    QLineEdit* m_url = nullptr;
    QLabel* m_refusal = nullptr;
    QCheckBox* m_waitForClick = nullptr;
    QPushButton* m_ok = nullptr;
};
