#pragma once

#include "capture/ClickWatcher.h"

// Clicks where the desktop reports none: it cannot watch, unless a test says it can and
// then delivers presses itself through press().
class NullClickWatcher final : public ClickWatcher {
    Q_OBJECT
  public:
    using ClickWatcher::ClickWatcher;

    void setCanWatch(bool can) { m_canWatch = can; }
    // A press of the left button at `position`, delivered only while watching, as the
    // desktop would.
    void press(QPoint position) {
        if (!m_watching) return;
        const qint64 now = monotonicNs();
        emit pressed({position, now, now});
    }

    bool canWatch() const override { return m_canWatch; }
    bool start() override {
        m_watching = m_canWatch;
        return m_watching;
    }
    void stop() override { m_watching = false; }
    bool isWatching() const override { return m_watching; }

  private:
    bool m_canWatch = false;
    bool m_watching = false;
};
