#pragma once

#include <QtGlobal>
#include <functional>

// The millisecond clock that playback measures its displays and glide steps with, and
// the one thing it waits on: playback never waits inside a call, it asks to be called
// back. Tests put in a clock that jumps to each deadline when they ask.
class PlaybackClock {
  public:
    virtual ~PlaybackClock() = default;

    // Milliseconds since an arbitrary origin; never goes back.
    virtual qint64 now() const = 0;
    // Calls `due` once, from the event loop, when now() has reached `deadline`. A new
    // request replaces the one pending.
    virtual void callAt(qint64 deadline, std::function<void()> due) = 0;
    // Forgets the pending request.
    virtual void cancel() = 0;
};
