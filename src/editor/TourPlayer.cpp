#include "editor/TourPlayer.h"

#include <QDesktopServices>
#include <QUrl>

#include "editor/BalloonCtrl.h"
#include "editor/ElapsedPlaybackClock.h"
#include "editor/NoteCtrl.h"
#include "editor/SlideMarksLayer.h"
#include "editor/SlideViewer.h"
#include "frame/ErrorEdge.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "model/WebAddress.h"

TourPlayer::TourPlayer(SlideViewer& viewer, Window window, PlaybackClock* clock, QObject* parent)
    : QObject(parent), m_viewer(viewer), m_window(std::move(window)), m_clock(clock) {
    if (!m_clock) {
        m_ownClock = std::make_unique<ElapsedPlaybackClock>();
        m_clock = m_ownClock.get();
    }
    connect(m_viewer.marks(), &SlideMarksLayer::linkActivated, this, &TourPlayer::follow);
}

TourPlayer::~TourPlayer() {
    m_clock->cancel();
}

qint64 TourPlayer::glideSteps(qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    return PlaybackTiming::glideSteps(x1, y1, x2, y2);
}

void TourPlayer::Play() {
    Trace trace;
    if (m_playing) return;
    m_start = m_viewer.CurrentSlide();
    if (!m_start) return;
    m_playing = true;
    m_window.setInDesignMode(false);
    m_viewer.setDesignMode(false);
    m_viewer.setFocus();
    Slide* first = m_start;
    while (first && first->Masked()) first = first->nextSlide();
    if (!first) return finish();
    playSlide(first);
}

void TourPlayer::playSlide(Slide* s) {
    m_clock->cancel();
    hideRevealed();
    m_slide = s;
    m_revealed = false;
    m_waiting = false;
    m_viewer.marks()->setContinueHint(false);
    const auto& fixed = s->extras().displayTime();
    m_slideEnd = fixed ? std::optional<qint64>(m_clock->now() + *fixed) : std::nullopt;
    // A picture that cannot be decoded leaves its place empty; the show goes on.
    ErrorEdge::logOnly([&] { m_viewer.ShowSlide(s, false); });
    m_viewer.slideSurface()->setFocus();
    emit stepped();
    showClick();
}

void TourPlayer::showClick() {
    if (!m_slide) return finish();
    const auto& click = m_slide->extras().click();
    if (!click) return showNote();
    m_viewer.setClickRing(click->at);
    emit stepped();
    schedule(m_clock->now() + ClickRingMs, [this] {
        m_viewer.setClickRing(std::nullopt);
        showNote();
    });
}

void TourPlayer::showFor(QWidget* control, qint32 textLength, void (TourPlayer::*then)()) {
    m_revealed = true;
    control->show();
    // A slide larger than the viewer scrolls to what the audience must read.
    m_viewer.keepInView(control->geometry());
    m_viewer.Refresh();
    emit stepped();
    const qint64 deadline = m_clock->now() + PlaybackTiming::textMs(textLength);
    schedule(deadline, [this, control, then] {
        control->hide();
        m_viewer.Refresh();
        (this->*then)();
    });
}

void TourPlayer::after(qint64 ms, void (TourPlayer::*then)()) {
    schedule(m_clock->now() + ms, [this, then] { (this->*then)(); });
}

void TourPlayer::schedule(qint64 deadline, std::function<void()> then) {
    if (m_slideEnd && deadline >= *m_slideEnd && !m_waiting)
        return m_clock->callAt(*m_slideEnd, [this] { timeUp(); });
    m_clock->callAt(deadline, std::move(then));
}

void TourPlayer::hideRevealed() {
    m_viewer.setClickRing(std::nullopt);
    if (m_viewer.note()->isVisible() || m_viewer.balloon()->isVisible()) {
        m_viewer.note()->hide();
        m_viewer.balloon()->hide();
        m_viewer.Refresh();
    }
}

void TourPlayer::settle() {
    // Without a text or a move the slide would flash by unseen: it stays long enough to be
    // seen.
    if (!m_revealed && !m_slideEnd) return after(BaseDisplayMs, &TourPlayer::slideDone);
    slideDone();
}

void TourPlayer::timeUp() {
    hideRevealed();
    // The time is over: the slide goes on, or waits for its link from now on.
    m_slideEnd.reset();
    slideDone();
}

void TourPlayer::slideDone() {
    if (!m_slide) return finish();
    if (m_slide->extras().waitsForClick()) {
        m_waiting = true;
        m_clock->callAt(m_clock->now() + ContinueHintMs, [this] {
            m_viewer.marks()->setContinueHint(true);
            emit stepped();
        });
        emit stepped();
        return;
    }
    if (m_slideEnd && m_clock->now() < *m_slideEnd)
        return m_clock->callAt(*m_slideEnd, [this] { timeUp(); });
    nextSlide();
}

void TourPlayer::follow(const SlideExtras::Link& link) {
    if (!m_playing || !m_slide) return;
    using Target = SlideExtras::Link::Target;
    if (link.target == Target::Web) {
        if (!WebAddress::isAllowed(link.url)) return;
        if (m_window.openWeb)
            m_window.openWeb(link.url);
        else
            QDesktopServices::openUrl(QUrl(link.url.trimmed()));
        // A web link that the slide waited for lets it go on; another leaves it as it is.
        if (m_waiting && link.waitForClick) nextSlide();
        return;
    }
    Slide* target = link.target == Target::Slide && m_slide->tour()
                        ? m_slide->tour()->slides()->find(link.slideKey)
                        : nullptr;
    // A slide deleted or masked since: the link goes on to the next slide.
    if (target && !target->Masked()) return playSlide(target);
    nextSlide();
}

void TourPlayer::showNote() {
    if (!m_slide) return finish();
    if (m_slide->myNote()->visible())
        return showFor(m_viewer.note(), m_viewer.NoteTextLen(), &TourPlayer::showBalloon);
    showBalloon();
}

void TourPlayer::showBalloon() {
    if (!m_slide) return finish();
    if (m_slide->myBalloon()->visible())
        return showFor(m_viewer.balloon(), m_viewer.BalloonTextLen(), &TourPlayer::showCursor);
    showCursor();
}

void TourPlayer::showCursor() {
    const Slide* s = m_slide;
    if (!s) return finish();
    if (!s->hasCursor() || !s->myCursor() || !s->myCursor()->visible()) return settle();
    // The next slide counts even when masked: the glide ends where that slide's cursor is,
    // whatever its visibility. This slide's image glides, so its hot spot is used at both
    // ends.
    const Slide* next = s->nextSlide();
    const Cursor& from = *s->myCursor();
    if (!next || !next->hasCursor() || !next->myCursor() ||
        (next->myCursor()->x() == from.x() && next->myCursor()->y() == from.y()))
        return settle();
    const Cursor& to = *next->myCursor();
    m_from = QPoint(from.x() - from.xHot(), from.y() - from.yHot());
    m_to = QPoint(to.x() - from.xHot(), to.y() - from.yHot());
    m_steps = glideSteps(m_from.x(), m_from.y(), m_to.x(), m_to.y());
    m_step = 0;
    // A cursor that stays put, or moves less than a step, shows nothing in time.
    if (m_steps > 0) m_revealed = true;
    glideStep();
}

void TourPlayer::glideStep() {
    if (!m_slide) return finish();
    if (m_step >= m_steps) {
        m_viewer.MoveCursor(m_to.x(), m_to.y());
        emit stepped();
        return settle();
    }
    ++m_step;
    const QPoint at = PlaybackTiming::glidePosition(m_from, m_to, m_step, m_steps);
    m_viewer.MoveCursor(at.x(), at.y());
    emit stepped();
    after(GlideStepMs, &TourPlayer::glideStep);
}

void TourPlayer::nextSlide() {
    Slide* s = m_slide ? m_slide->nextSlide() : nullptr;
    while (s && s->Masked()) s = s->nextSlide();
    if (!s) return finish();
    playSlide(s);
}

void TourPlayer::stop() {
    if (!m_playing) return;
    m_clock->cancel();
    finish();
}

void TourPlayer::finish() {
    m_clock->cancel();
    m_viewer.setClickRing(std::nullopt);
    m_viewer.marks()->setContinueHint(false);
    m_playing = false;
    m_waiting = false;
    m_slideEnd.reset();
    m_window.setInDesignMode(true);
    m_viewer.setDesignMode(true);
    Slide* start = m_start;
    ErrorEdge::logOnly([&] { m_viewer.ShowSlide(start); });
    if (start && m_window.returnedTo && start->tour())
        m_window.returnedTo(start->tour()->slides()->SlidePos(start));
    emit finished();
}
