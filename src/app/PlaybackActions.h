#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class FullScreenPlayback;
class PlaybackClock;
class QAction;
class QWidget;
class SlideNavigator;
class SlideViewer;
class TourPlayer;

// Playing the tour from the main window: "Mode exécution" (F5) from the current slide,
// "Exécution en plein écran" (F11, and in and out of it during playback), "Mode
// conception" and Escape to stop. It holds the window's mode: design, or execution while
// the tour plays. At the end playback comes back to the slide it started from.
class PlaybackActions : public QObject {
    Q_OBJECT
  public:
    // `window` takes the Escape key; the full-screen window takes it along with
    // `fullScreenKeys` (the items that stop playback and go in or out of full screen).
    PlaybackActions(QWidget& window, SlideViewer& viewer, SlideNavigator& navigator,
                    QList<QAction*> fullScreenKeys, QObject* parent = nullptr);
    ~PlaybackActions() override;

    // False while the tour plays.
    bool inDesignMode() const { return m_inDesignMode; }
    // Sets the mode without telling anyone (modeChanged is for playback's own changes).
    void setInDesignMode(bool on);

    void play();
    // Plays in a window over the whole screen; during playback, goes in or out of it.
    void playFullScreen();
    // "Mode conception": stops playback, or brings the design look back.
    void designMode();
    // A request to close the window: true when it only ended playback and the window
    // stays.
    bool stopForClose();

    // The clock playback measures with (not owned); nullptr for the real one.
    void setClock(PlaybackClock* clock);
    TourPlayer* player() const { return m_player.get(); }
    // The window of full-screen playback, once it has been used.
    FullScreenPlayback* fullScreen() const;

  signals:
    // Playback started or ended: the window changes its look.
    void modeChanged(bool inDesignMode);
    // The viewer is back in the main window from the full screen: lay it out again.
    void viewerReturned();

  private:
    void stop();
    void leaveFullScreen();
    bool playing() const;

    QWidget& m_window;
    SlideViewer& m_viewer;
    SlideNavigator& m_navigator;
    QList<QAction*> m_fullScreenKeys;
    std::unique_ptr<TourPlayer> m_player;
    QPointer<FullScreenPlayback> m_fullScreen;
    QAction* m_stopKey;  // Escape, while the tour plays
    PlaybackClock* m_clock = nullptr;
    bool m_inDesignMode = true;
};
