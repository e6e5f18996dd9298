#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

// Asks where a slide is to be copied or moved: before the slide at a position chosen on
// a slider or typed in the spin box beside it (the two move together; with many slides
// a pixel of the slider is worth several), or at the end ("En dernier"). It changes
// nothing itself: OK sets the tag to "1", Annuler (or Esc) to "0", and both hide it;
// closing it otherwise leaves the tag empty. While the author changes the position it
// asks for the thumbnail of that position to be brought into view. It opens centred over
// its owner's window.
class frmCopyOrMove : public QDialog {
    Q_OBJECT
  public:
    // Minimum, maximum and value of the main window's slide slider; slideCount is the
    // number of slides, whose last one "En dernier" brings into view.
    frmCopyOrMove(int minimum, int maximum, int value, int slideCount, QWidget* owner = nullptr);

    const QString& tag() const { return m_tag; }
    bool confirmed() const { return m_tag == QLatin1String("1"); }
    // "En dernier" is checked: the slider's value does not count.
    bool atEnd() const;
    int position() const;

    static QString beforeText(int position);
    static QString lastText();

  signals:
    void EnsureThumbVisible(int position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void centreOverOwner();
    void Slider1_Scroll();
    void CheckLast_Click();
    void answer(const char* tag);

    int m_slideCount;
    QString m_tag;
    QLabel* LabelInfo = nullptr;
    QSlider* Slider1 = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QCheckBox* CheckLast = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* CmdAnnul = nullptr;
};
