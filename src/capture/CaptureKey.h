#pragma once

#include <QObject>
#include <QString>

// The key that triggers a capture from anywhere on the desktop: while it is held here,
// each press of it reaches pressed(), whichever program has the keyboard.
class CaptureKey : public QObject {
    Q_OBJECT
  public:
    enum class Registration {
        Held,     // the key is ours until unregisterKey()
        Taken,    // another program holds it
        Unknown,  // no key of that name on this keyboard
    };

    using QObject::QObject;

    // Takes the key named `keyName` (an X key name such as "Print" or "F12"), with no
    // modifier; the lock keys (Caps Lock, Num Lock) do not stop it. A key held before is
    // let go first.
    virtual Registration registerKey(const QString& keyName) = 0;
    // Lets the key go; nothing happens when none is held.
    virtual void unregisterKey() = 0;
    virtual bool isHeld() const = 0;

  signals:
    // One press of the key, delivered from the event loop.
    void pressed();
};
