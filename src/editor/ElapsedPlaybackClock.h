#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "editor/PlaybackClock.h"

// The real playback clock: a monotonic timer, so no wrap or change of the system time
// can shorten or stretch a wait, and a precise single-shot timer for the calls back.
class ElapsedPlaybackClock final : public PlaybackClock {
  public:
    ElapsedPlaybackClock();

    qint64 now() const override { return m_elapsed.elapsed(); }
    void callAt(qint64 deadline, std::function<void()> due) override;
    void cancel() override;

  private:
    void fire();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    qint64 m_deadline = 0;
    std::function<void()> m_due;
};
