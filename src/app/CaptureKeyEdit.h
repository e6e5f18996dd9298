#pragma once

#include <QLineEdit>
#include <optional>

// The field where the author chooses the capture key: it takes the next key pressed and
// shows its X name. Only keys that type nothing qualify (function keys, Print Screen,
// Pause, Scroll Lock, Insert...), pressed alone, since the key works without modifier
// everywhere on the desktop; Tab and Escape keep their roles in the dialog.
class CaptureKeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CaptureKeyEdit(QWidget* parent = nullptr);

    // The X name of a Qt key that can be the capture key; none otherwise.
    static std::optional<QString> xNameOf(int qtKey);

  signals:
    // A qualifying key was pressed: the field shows it already.
    void keyChosen(const QString& xName);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
