#include "editor/SlideSurfaceMouse.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <memory>

#include "editor/CursorGuide.h"
#include "editor/SlideViewerEdits.h"
#include "editor/SlideViewerHost.h"
#include "model/Slide.h"

SlideSurfaceMouse::SlideSurfaceMouse(SlideViewerHost& viewer, SlideViewerEdits& edits)
    : m_viewer(viewer), m_edits(edits) {}

void SlideSurfaceMouse::popup(QMenu* menu) {
    std::unique_ptr<QMenu> owned(menu);
    // Where the pointer really is: in fit view Qt misplaces the global position of the
    // events it forwards to the scaled surface.
    owned->exec(QCursor::pos());
}

void SlideSurfaceMouse::press(QMouseEvent* event) {
    if (!m_viewer.DesignMode() || !m_viewer.CurrentSlide()) return;
    const QPoint at = event->position().toPoint();
    const CursorGuide& guide = m_viewer.cursorGuide();
    if (m_viewer.isCursorShown() && m_viewer.cursorRect().contains(at)) {
        if (event->button() == Qt::LeftButton) {
            m_drag = Drag::Cursor;
            m_pressOffset = at - m_viewer.cursorRect().topLeft();
            m_edits.beginGesture();
        } else if (event->button() == Qt::RightButton) {
            popup(m_viewer.buildCursorMenu());
        }
        return;
    }
    if (guide.destinationShown() && guide.destination().contains(at)) {
        if (event->button() == Qt::LeftButton) {
            m_drag = Drag::Destination;
            m_pressOffset = at - guide.destination().topLeft();
            m_edits.beginGesture();
        }
        return;
    }
    if (event->buttons() & Qt::RightButton) popup(m_viewer.buildBackgroundMenu());
}

void SlideSurfaceMouse::move(QMouseEvent* event) {
    QWidget* surface = m_viewer.slideSurface();
    const QPoint at = event->position().toPoint();
    const Slide* s = m_viewer.CurrentSlide();
    if (!m_viewer.DesignMode() || !s) {
        surface->unsetCursor();
        return;
    }
    const CursorGuide& guide = m_viewer.cursorGuide();
    if (event->buttons() != Qt::LeftButton || m_drag == Drag::None) {
        if (event->buttons() == Qt::NoButton) m_drag = Drag::None;
        if (m_viewer.isCursorShown() && m_viewer.cursorRect().contains(at))
            surface->setCursor(Qt::SizeAllCursor);
        else if (guide.destinationShown() && guide.destination().contains(at))
            surface->setCursor(Qt::UpArrowCursor);
        else
            surface->unsetCursor();
        return;
    }

    // The image follows the mouse: its corner stays at the same distance from the pointer
    // as at the press. Both images are this slide's cursor image, so both hot spots are
    // this slide's.
    const Cursor* cursor = s->myCursor();
    if (!cursor) return;
    const QPoint hotSpot = at - m_pressOffset + QPoint(cursor->xHot(), cursor->yHot());
    if (m_drag == Drag::Cursor) {
        m_edits.moveCursorTo(hotSpot);
        followDrag(m_viewer.cursorRect());
    } else if (s->nextSlide() && s->nextSlide()->myCursor()) {
        m_edits.moveDestinationTo(hotSpot);
        followDrag(m_viewer.cursorGuide().destination());
    }
}

void SlideSurfaceMouse::followDrag(const QRect& image) {
    // The surface moves under the pointer as it scrolls: the press point moves with it,
    // so that the image stays where the pointer put it.
    m_pressOffset += m_viewer.keepInView(image);
}

void SlideSurfaceMouse::release(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_drag = Drag::None;
}
