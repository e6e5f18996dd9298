#pragma once

#include <QPoint>
#include <QRect>

class QMenu;
class QMouseEvent;
class SlideViewerHost;
class SlideViewerEdits;

// The mouse on the slide surface in design mode: dragging the cursor image and the
// image of where it will glide to, the pointer's shape over them, and the right-click
// menus of the cursor and of the background.
class SlideSurfaceMouse {
  public:
    SlideSurfaceMouse(SlideViewerHost& viewer, SlideViewerEdits& edits);

    void press(QMouseEvent* event);
    void move(QMouseEvent* event);
    void release(QMouseEvent* event);
    // Leaving design mode ends any drag.
    void cancel() { m_drag = Drag::None; }

  private:
    enum class Drag { None, Cursor, Destination };

    static void popup(QMenu* menu);
    // Scrolls the image dragged into view.
    void followDrag(const QRect& image);

    SlideViewerHost& m_viewer;
    SlideViewerEdits& m_edits;
    Drag m_drag = Drag::None;
    QPoint m_pressOffset;  // the press point within the dragged image
};
