#pragma once

#include <functional>

#include "editor/PlaybackClock.h"

// A clock that stands still until the test runs it: then it jumps from one requested
// deadline to the next and calls each back. Tests read how long each phase of a playback
// lasted without waiting for it.
class PlaybackFakeClock final : public PlaybackClock {
  public:
    qint64 now() const override { return m_now; }
    void callAt(qint64 deadline, std::function<void()> due) override {
        m_deadline = deadline;
        m_due = std::move(due);
    }
    void cancel() override { m_due = nullptr; }

    bool pending() const { return bool(m_due); }
    // Runs the requests as they come until none is left (or `limit` of them ran).
    int run(int limit = 100000) {
        int ran = 0;
        while (m_due && ran < limit) {
            if (m_deadline > m_now) m_now = m_deadline;
            std::function<void()> due = std::move(m_due);
            m_due = nullptr;
            due();
            ++ran;
        }
        return ran;
    }

  private:
    qint64 m_now = 1'000'000;
    qint64 m_deadline = 0;
    std::function<void()> m_due;
};
