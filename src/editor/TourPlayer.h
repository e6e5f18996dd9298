#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "export/PlaybackTimeline.h"
#include "model/Slide.h"

class PlaybackClock;
class SlideViewer;

// Plays the tour in the slide viewer, from the viewer's current slide to the end,
// skipping masked slides, and comes back to the slide it started from. On each slide the
// note, then the balloon, shows for 800 ms plus 50 ms per character of its text, then
// the cursor glides 2 pixels along the longer axis every 10 ms to where the next slide's
// cursor stands; a slide that shows no text and no move (a click ring alone, a
// cursor that stays put) stays 800 ms more, as the exported player does.
//
// A slide with a fixed display time moves on when that time is up, cutting short what it
// had left to show. A slide with a link that waits for its click holds, once it has shown
// everything, until the viewer follows such a link; after ContinueHintMs it says so. A
// link followed goes to its slide (playback goes on from there), to the next slide, or
// opens its web address in the desktop's browser.
//
// Playback runs from the event loop: each step asks the clock to call the next one
// back, so the window stays responsive and stop() ends it at any moment.
class TourPlayer : public QObject {
    Q_OBJECT
  public:
    // The video and the animated picture time the tour with the same figures.
    static constexpr qint64 BaseDisplayMs = PlaybackTiming::BaseDisplayMs;
    static constexpr qint64 PerCharacterMs = PlaybackTiming::PerCharacterMs;
    static constexpr qint64 GlideStepMs = PlaybackTiming::GlideStepMs;
    static constexpr qint64 GlideStepPixels = PlaybackTiming::GlideStepPixels;
    static constexpr qint64 ClickRingMs = PlaybackTiming::ClickRingMs;
    static constexpr qint64 ContinueHintMs = 5000;

    struct Window {
        // Puts the main window in execution mode (false) or back in design mode.
        std::function<void(bool on)> setInDesignMode;
        // Optional: told the 1-based position of the slide shown again at the end.
        std::function<void(int position)> returnedTo;
        // Opens a web address the link's checks let through; unset: the desktop's
        // browser.
        std::function<void(const QString& url)> openWeb;
    };

    // The clock is not owned; nullptr for the real one.
    TourPlayer(SlideViewer& viewer, Window window, PlaybackClock* clock = nullptr,
               QObject* parent = nullptr);
    ~TourPlayer() override;

    void Play();
    // Ends playback where it is and returns to the starting slide in design mode.
    void stop();
    bool isPlaying() const { return m_playing; }
    // Whether the slide shown waits for a link's click.
    bool isWaiting() const { return m_waiting; }

    // What a link does when the viewer follows it.
    void follow(const SlideExtras::Link& link);

    // How many steps a glide from (x1, y1) to (x2, y2) takes.
    static qint64 glideSteps(qint32 x1, qint32 y1, qint32 x2, qint32 y2);

  signals:
    // After each change of what is on screen.
    void stepped();
    // Playback is over (at the end or stopped) and the window back in design mode.
    void finished();

  private:
    void playSlide(Slide* s);
    void showClick();
    void showNote();
    void showBalloon();
    void showCursor();
    void glideStep();
    void nextSlide();
    // Everything of the slide has shown; a slide that showed no text and no move stays
    // BaseDisplayMs first.
    void settle();
    // Everything of the slide has shown: wait for a click, for the fixed time, or go on.
    void slideDone();
    // The fixed time is up.
    void timeUp();
    void hideRevealed();
    // Calls `then` at `deadline`, or ends the slide first when its fixed time comes before.
    void schedule(qint64 deadline, std::function<void()> then);
    void showFor(QWidget* control, qint32 textLength, void (TourPlayer::*then)());
    void after(qint64 ms, void (TourPlayer::*then)());
    void finish();

    SlideViewer& m_viewer;
    Window m_window;
    std::unique_ptr<PlaybackClock> m_ownClock;
    PlaybackClock* m_clock;
    bool m_playing = false;
    QPointer<Slide> m_start;
    QPointer<Slide> m_slide;
    bool m_revealed = false;           // the current slide showed a note, a balloon or a glide
    std::optional<qint64> m_slideEnd;  // when a slide with a fixed time ends
    bool m_waiting = false;
    // The glide under way.
    QPoint m_from;
    QPoint m_to;
    qint64 m_steps = 0;
    qint64 m_step = 0;
};
