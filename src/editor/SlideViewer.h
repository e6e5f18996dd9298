#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "editor/CursorGuide.h"
#include "editor/SlideCopyActions.h"
#include "editor/SlideViewerHost.h"
#include "export/PlaybackFrameRenderer.h"
#include "frame/PeloramaError.h"
#include "imaging/Picture.h"
#include "model/Slide.h"

class BalloonCtrl;
class NoteCtrl;
class QMenu;
class SlideSurfaceMouse;
class SlideViewerEdits;
class SlideViewerMenus;
class SlideMarksLayer;
class SlideViewport;
class Tour;

// Shows one slide of a tour at its real size: the background, the balloon, the note and
// the mouse cursor. It observes the document and redraws whatever changed; it changes
// the document only through its parts, which turn the author's drags, typing and menu
// choices into commands (SlideViewerEdits, SlideSurfaceMouse, SlideViewerMenus). In
// execution mode it shows the slide as the audience sees it; TourPlayer plays it.
//
// The viewer keeps no decoded image but those on screen: showing a slide decompresses
// its background and cursor again.
//
// The slide is seen through a SlideViewport: at real size with scroll bars where the
// viewer is too small, or scaled down to fit the window. Either way the surface, the
// controls and the model keep slide pixels.
class SlideViewer : public QFrame, public SlideViewerHost {
    Q_OBJECT
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE setDesignMode)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)

  public:
    explicit SlideViewer(QWidget* parent = nullptr);
    ~SlideViewer() override;

    // The tour whose slides are shown; nullptr for none. Showing a slide of another tour
    // switches to that tour.
    void setTour(Tour* tour);
    Tour* tour() const override { return m_tour; }

    // Shows s (nullptr: nothing); SlideState is raised last. Showing changes nothing in
    // the document. A stored picture that cannot be decoded is left out and reported by
    // a PeloramaError once the rest of the slide is on show.
    void ShowSlide(Slide* s, bool CenterSlide = false);
    Slide* CurrentSlide() const override { return m_current; }

    // Puts the cursor image's top-left corner at (x, y).
    void MoveCursor(qint32 x, qint32 y);
    // Shows or hides the cursor image (playback reveals it in turn).
    void setCursorShown(bool shown);

    bool DesignMode() const override { return m_designMode; }
    void setDesignMode(bool on);
    // A ring where a slide's click was made, in slide coordinates; none when empty.
    void setClickRing(std::optional<QPoint> at);
    const std::optional<QPoint>& clickRing() const { return m_clickRing; }
    static constexpr int ClickRingRadius = PlaybackFrameRenderer::ClickRingRadius;

    const Picture& BackgroundPicture() const { return m_background; }
    void setBackgroundPicture(const Picture& picture);
    // The picture of the background image `key`, already at hand: the next slide shown
    // with that background takes it instead of decoding the stored image again (a capture
    // hands over the screen it has just stored). Kept until the next slide is shown.
    void offerBackground(const QString& key, const Picture& picture);
    const Picture& CursorPicture() const { return m_cursorPicture; }
    // Also the picture of the destination image.
    void setCursorPicture(const Picture& picture);

    // 0 none, 1 fixed single.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    void Refresh();
    qint32 BalloonTextLen() const;
    qint32 NoteTextLen() const;

    // The commands of the viewer's menus, as the author would choose them.
    void SetBkgColorDialog() override;
    void copyBackground() override;
    void pasteBackground() override;
    void alignCursorWithPrevious();
    void alignCursorWithNext();
    void copyCursorToSlide();
    // The two context menus, enabled as the current slide and the clipboard allow. The
    // caller owns them.
    QMenu* buildBackgroundMenu() override;
    QMenu* buildCursorMenu() override;

    // How the balloon, note and cursor copy dialogs are shown (tests answer them).
    void setCopyDialogRunner(SlideCopyActions::DialogRunner run);

    // At real size with scroll bars (false), or scaled down to fit the viewer (true).
    void setFitToWindow(bool on);
    bool fitToWindow() const;
    // 1 at real size; below 1 when fit view shrinks the slide.
    qreal viewScale() const;
    // Where the slide lies on screen, in the viewer's coordinates.
    QRect slideArea() const;
    // Scrolls the least that brings a rectangle of the slide into view; returns how far
    // the surface scrolled.
    QPoint keepInView(const QRect& onSlide) override;
    // The colour around the slide.
    void setWorkspaceColor(const QColor& color);
    QColor workspaceColor() const;
    SlideViewport* viewport() const { return m_viewport; }

    // What is on screen.
    QWidget* slideSurface() const override { return m_surface; }
    BalloonCtrl* balloon() const override { return m_balloon; }
    NoteCtrl* note() const override { return m_note; }
    QRect cursorRect() const override;
    bool isCursorShown() const override { return m_cursorShown; }
    const CursorGuide& cursorGuide() const override { return m_guide; }
    QPoint visibleCentre() const override;
    QWidget* hostWidget() override { return this; }

    // The place and size of the balloon or the note as the author drags it: kept on the
    // slide.
    QRect movedOnSlide(const QRect& r, int dx, int dy) const override;
    QRect resizedOnSlide(const QRect& r, int dw, int dh) const override;

    // The shown slide's links, highlights and hidden areas.
    SlideMarksLayer* marks() const { return m_marks; }

  signals:
    // Raised as the last step of every ShowSlide and after each change of the shown
    // slide. Connect directly: the answers are written into the arguments.
    void SlideState(bool& BalloonVisible, bool& NoteVisible, bool& hasCursor, bool& CursorVisible);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOut();
    void setCurrent(Slide* s);
    // Runs one decoding; a failure is kept (the first one) and false returned.
    bool decode(const std::function<void()>& load);
    // Throws the failure kept, if any.
    void throwFailure();
    // Each returns false when the stored picture could not be decoded.
    bool loadBackground(const Slide& s);
    bool loadCursorPicture(const Slide& s);
    bool displayCursor(Slide* s, bool reload);
    // Brings the controls and the cursor in line with the current slide's records.
    void showRecords(bool reloadTexts);
    void onSlideChanged(bool RedrawBkgrd, bool RedrawControls);
    void onCommandApplied();
    void raiseSlideState();
    void paintSurface();

    Tour* m_tour = nullptr;
    QPointer<Slide> m_current;
    bool m_designMode = true;
    int m_borderStyle = 0;

    QWidget* m_surface;
    BalloonCtrl* m_balloon;
    NoteCtrl* m_note;
    SlideViewport* m_viewport;

    Picture m_background;
    // The background with the slide's hidden areas and highlights drawn, and what it was
    // drawn from.
    struct Marked {
        QImage image;
        qint64 background = 0;
        qint32 color = 0;
        QSize size;
        SlideExtras extras;
    };
    Marked m_marked;
    const QImage& markedBackground();
    std::optional<QPoint> m_clickRing;
    QString m_backgroundKey;  // the image m_background was decoded from
    QString m_offeredKey;
    Picture m_offered;
    Picture m_cursorPicture;
    QPoint m_cursorPos;
    bool m_cursorShown = false;
    CursorGuide m_guide;
    // The first failure of a display, kept until the rest of the slide is on show.
    std::optional<PeloramaError> m_failure;

    std::unique_ptr<SlideViewerEdits> m_edits;
    std::unique_ptr<SlideSurfaceMouse> m_mouse;
    std::unique_ptr<SlideViewerMenus> m_menus;
    SlideMarksLayer* m_marks;
};
