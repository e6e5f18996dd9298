#include "editor/ElapsedPlaybackClock.h"

ElapsedPlaybackClock::ElapsedPlaybackClock() {
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
}

void ElapsedPlaybackClock::callAt(qint64 deadline, std::function<void()> due) {
    m_deadline = deadline;
    m_due = std::move(due);
    m_timer.start(int(std::max<qint64>(0, deadline - now())));
}

void ElapsedPlaybackClock::cancel() {
    m_timer.stop();
    m_due = nullptr;
}

void ElapsedPlaybackClock::fire() {
    // A timer may wake a little early: the wait lasts at least what was asked.
    if (now() < m_deadline) {
        m_timer.start(int(m_deadline - now()));
        return;
    }
    std::function<void()> due = std::move(m_due);
    m_due = nullptr;
    if (due) due();
}
