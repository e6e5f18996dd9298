#pragma once

#include "capture/CaptureKey.h"

// A capture key whose presses come from press(), and which another program may be made
// to hold already.
class NullCaptureKey final : public CaptureKey {
    Q_OBJECT
  public:
    using CaptureKey::CaptureKey;

    // Whether the next registrations find the key held by another program.
    void setTaken(bool taken) { m_taken = taken; }
    // A press of the key, as the desktop would deliver it (held or not).
    void press() { emit pressed(); }
    // The name of the last key asked for.
    const QString& keyName() const { return m_keyName; }

    Registration registerKey(const QString& keyName) override {
        m_keyName = keyName;
        m_held = !m_taken;
        return m_held ? Registration::Held : Registration::Taken;
    }
    void unregisterKey() override { m_held = false; }
    bool isHeld() const override { return m_held; }

  private:
    bool m_taken = false;
    bool m_held = false;
    QString m_keyName;
};
