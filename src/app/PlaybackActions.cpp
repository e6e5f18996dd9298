#include "app/PlaybackActions.h"

#include <QAction>
#include <QWidget>

#include "app/FullScreenPlayback.h"
#include "app/SlideNavigator.h"
#include "editor/SlideViewer.h"
#include "editor/TourPlayer.h"
#include "frame/Trace.h"

PlaybackActions::PlaybackActions(QWidget& window, SlideViewer& viewer, SlideNavigator& navigator,
                                 QList<QAction*> fullScreenKeys, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_viewer(viewer),
      m_navigator(navigator),
      m_fullScreenKeys(std::move(fullScreenKeys)),
      m_stopKey(new QAction(&window)) {
    // Escape stops playback as "Mode conception" does; it is free the rest of the time.
    m_stopKey->setObjectName(QStringLiteral("StopPlayback"));
    m_stopKey->setShortcut(QKeySequence(Qt::Key_Escape));
    m_stopKey->setEnabled(false);
    window.addAction(m_stopKey);
    connect(m_stopKey, &QAction::triggered, this, &PlaybackActions::stop);
}

PlaybackActions::~PlaybackActions() {
    // Playback lets go of the viewer first, then the viewer goes home.
    m_player.reset();
    leaveFullScreen();
}

void PlaybackActions::setInDesignMode(bool on) {
    m_inDesignMode = on;
    m_stopKey->setEnabled(!on);
}

FullScreenPlayback* PlaybackActions::fullScreen() const {
    return m_fullScreen;
}

bool PlaybackActions::playing() const {
    return m_player && m_player->isPlaying();
}

void PlaybackActions::stop() {
    if (playing()) m_player->stop();
}

void PlaybackActions::play() {
    Trace trace;
    // Asked again while it plays (its shortcut stays live), playback goes on as it is.
    if (!m_inDesignMode || !m_navigator.current()) return;
    m_player = std::make_unique<TourPlayer>(
        m_viewer,
        TourPlayer::Window{[this](bool on) {
                               setInDesignMode(on);
                               emit modeChanged(on);
                           },
                           [this](int position) { m_navigator.goTo(position); },
                           {}},
        m_clock);
    connect(m_player.get(), &TourPlayer::finished, this, &PlaybackActions::leaveFullScreen);
    m_player->Play();
}

void PlaybackActions::playFullScreen() {
    Trace trace;
    if (!m_fullScreen) {
        m_fullScreen = new FullScreenPlayback(&m_window);
        // The window takes the keys of playback with it.
        m_fullScreen->addAction(m_stopKey);
        m_fullScreen->addActions(m_fullScreenKeys);
        connect(m_fullScreen, &FullScreenPlayback::closeRequested, this, &PlaybackActions::stop);
    }
    if (playing()) {
        if (m_fullScreen->holdsViewer()) {
            leaveFullScreen();
        } else {
            m_fullScreen->enter(&m_viewer);
            m_viewer.slideSurface()->setFocus();
        }
        return;
    }
    if (!m_inDesignMode || !m_navigator.current()) return;
    m_fullScreen->enter(&m_viewer);
    play();
}

void PlaybackActions::leaveFullScreen() {
    if (!m_fullScreen || !m_fullScreen->holdsViewer()) return;
    m_fullScreen->leave();
    emit viewerReturned();
    m_window.activateWindow();
    m_viewer.setFocus();
}

void PlaybackActions::designMode() {
    if (playing()) {
        m_player->stop();
        return;
    }
    setInDesignMode(true);
    emit modeChanged(true);
}

bool PlaybackActions::stopForClose() {
    if (m_inDesignMode) return false;
    if (playing())
        m_player->stop();
    else
        setInDesignMode(true);
    return true;
}

void PlaybackActions::setClock(PlaybackClock* clock) {
    stop();
    // The next playback measures with the new clock.
    m_player.reset();
    m_clock = clock;
}
