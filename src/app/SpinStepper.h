#pragma once

#include <QSpinBox>
#include <memory>

// A number field with up and down arrows. Every press of an arrow (or of an arrow key)
// starts a run: its first ten changes step by 1, the later ones by 10, so that holding an
// arrow crosses a screen's width quickly. Arrows built on the same counter share one run
// of changes.
//
// The author may also type the number: only digits are taken, and the typed value counts
// when Enter is pressed or the field is left (interpretText() takes it at once). A number
// outside the range is brought to the nearest limit; an emptied field gets its value back.
class SpinStepper : public QSpinBox {
    Q_OBJECT
  public:
    static constexpr int SlowChanges = 10;
    static constexpr int FastStep = 10;

    explicit SpinStepper(std::shared_ptr<int> changeCounter, QWidget* parent = nullptr);

    int changeCount() const { return *m_changes; }
    // A new run: counter back to 0 and a step of 1.
    void restartRun();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

  private:
    void countChange();

    std::shared_ptr<int> m_changes;
};
