#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class DragImage;
class QMenu;

// A rectangle that sits on a slide, a child of the slide surface: its place and size in
// slide pixels, a body that moves it and a grip in its lower-right corner that resizes
// it, both only in design mode, where the grip shows. It knows nothing of the document
// nor of what it shows: it reports the author's drags and its container moves and
// resizes it. The kinds of rectangle built on it draw themselves and lay out their own
// parts.
class SlideRectangle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE setDesignMode)

  public:
    static constexpr int MinimumSide = 40;
    static constexpr int GripSide = 9;

    // Where a drag by (dx, dy) takes r on a slide of the given size: its size kept, and
    // stopped at the edge it would cross.
    static QRect movedWithin(const QRect& r, int dx, int dy, QSize slide);
    // r grown by (dw, dh) from its top-left corner, its right and lower sides stopped at
    // the slide's edges.
    static QRect resizedWithin(const QRect& r, int dw, int dh, QSize slide);

    // The surface the rectangle sits on is in slide pixels, whatever the view's scale.
    QRect slideRect() const { return geometry(); }
    void setSlideRect(const QRect& r) { setGeometry(r); }

    // Writing it raises no event.
    bool DesignMode() const { return m_designMode; }
    void setDesignMode(bool on);

    // The menu the body's right button opens in design mode; nullptr for none. The caller
    // owns it.
    virtual QMenu* buildContextMenu() { return nullptr; }

  signals:
    // A drag of the body or of the grip begins.
    void DragStarted();
    // The body was dragged by (dx, dy) since the last press.
    void MoveBy(int dx, int dy);
    // The grip was dragged by (dw, dh); a side that would fall below MinimumSide keeps its
    // length.
    void SizeBy(int dw, int dh);

  protected:
    // dragAreaName names the body, which the tests and the guide find by it.
    SlideRectangle(const QString& dragAreaName, QWidget* parent);

    DragImage* dragArea() const { return m_dragArea; }
    DragImage* grip() const { return m_grip; }
    // The shortest side the grip resizes to.
    virtual int minimumSide() const { return MinimumSide; }
    // Where the grip goes at the present size: the lower-right corner unless a kind's
    // outline leaves that corner out.
    virtual QRect gripRect() const;
    // Places the body and the grip; a kind places its own parts after calling this.
    virtual void layOut();
    // The mode changed; the body and the grip already follow it.
    virtual void designModeChanged() {}
    // Runs the context menu at a global position, if the kind has one.
    void popupMenu(const QPoint& globalPos);

    void resizeEvent(QResizeEvent* event) override;

  private:
    DragImage* m_dragArea;
    DragImage* m_grip;
    bool m_designMode = true;
};
