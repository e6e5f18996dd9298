#pragma once

#include <QObject>
#include <QPoint>
#include <ctime>

// Presses of the left mouse button anywhere on the desktop, heard without being taken:
// the program under the pointer still gets every click. Where the desktop cannot tell,
// canWatch() is false and start() does nothing.
class ClickWatcher : public QObject {
    Q_OBJECT
  public:
    struct Press {
        QPoint position;         // the pointer on the screen, in pixels
        qint64 pressedAtNs = 0;  // when the button went down (monotonic clock); 0 unknown
        qint64 heardAtNs = 0;    // when this program heard of it (monotonic clock)
    };

    using QObject::QObject;

    virtual bool canWatch() const = 0;
    // Whether presses now reach pressed(); false when the desktop refused.
    virtual bool start() = 0;
    // Nothing happens when not watching.
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

    // The clock that press times are on, in nanoseconds.
    static qint64 monotonicNs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

  signals:
    // One press, delivered as soon as it is read, from inside the event dispatch and
    // before the clicked program had much time to redraw: a receiver may read the screen
    // here, but must leave anything that opens a window or waits for later.
    void pressed(const ClickWatcher::Press& press);
};
