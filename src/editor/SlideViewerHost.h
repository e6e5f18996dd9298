#pragma once

#include <QPoint>
#include <QRect>

class BalloonCtrl;
class CursorGuide;
class NoteCtrl;
class QMenu;
class QWidget;
class Slide;
class Tour;

// What the slide viewer's parts (its edits, its mouse, its menus and the pointer menu)
// need of the viewer: the slide on show and its tour, what is on screen, and the slide's
// place in the viewport. They talk to the viewer through this alone, so that the viewer
// can own them without their knowing it.
class SlideViewerHost {
  public:
    // The viewer as a widget: the parent of menus and dialogs, the context of their
    // connections.
    virtual QWidget* hostWidget() = 0;

    virtual Tour* tour() const = 0;
    virtual Slide* CurrentSlide() const = 0;
    virtual bool DesignMode() const = 0;

    // What is on screen.
    virtual QWidget* slideSurface() const = 0;
    virtual BalloonCtrl* balloon() const = 0;
    virtual NoteCtrl* note() const = 0;
    virtual QRect cursorRect() const = 0;
    virtual bool isCursorShown() const = 0;
    virtual const CursorGuide& cursorGuide() const = 0;
    // The middle of the part of the slide in view, in slide pixels.
    virtual QPoint visibleCentre() const = 0;

    // The place and size of the balloon or the note as the author drags it: kept on the
    // slide.
    virtual QRect movedOnSlide(const QRect& r, int dx, int dy) const = 0;
    virtual QRect resizedOnSlide(const QRect& r, int dw, int dh) const = 0;
    // Scrolls the least that brings a rectangle of the slide into view; returns how far
    // the surface scrolled.
    virtual QPoint keepInView(const QRect& onSlide) = 0;

    // The background's commands and the two context menus (owned by the caller).
    virtual void SetBkgColorDialog() = 0;
    virtual void copyBackground() = 0;
    virtual void pasteBackground() = 0;
    virtual QMenu* buildBackgroundMenu() = 0;
    virtual QMenu* buildCursorMenu() = 0;

  protected:
    ~SlideViewerHost() = default;
};
