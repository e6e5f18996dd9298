#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

class SlideViewer;

// A window over the whole screen for playback: it borrows the main window's slide
// viewer, shows the slide centred on black, scaled down when it is larger than the
// screen, and gives the viewer back as it found it. Playback itself goes on in the
// viewer as in the main window.
class FullScreenPlayback : public QWidget {
    Q_OBJECT
  public:
    // A window of its own, kept above `owner`.
    explicit FullScreenPlayback(QWidget* owner);
    ~FullScreenPlayback() override;

    // Takes the viewer and covers the screen.
    void enter(SlideViewer* viewer);
    // Gives the viewer back to its place and closes; nothing when not entered.
    void leave();
    bool holdsViewer() const;

  signals:
    // The author closed the window some other way than the program's keys.
    void closeRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The viewer as it was in the main window.
    struct Place {
        QPointer<QWidget> parent;
        QRect geometry;
        int borderStyle = 0;
        bool fitToWindow = false;
        QColor workspace;
        bool hidden = false;
    };

    QPointer<SlideViewer> m_viewer;
    Place m_place;
};
