#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QScrollArea;
class QScrollBar;

// Where the slide viewer shows its slide surface, in one of two ways:
//
// - at real size, in a scroll area: centred where the viewer is larger than the slide,
//   with scroll bars where it is smaller (the mouse wheel scrolls);
// - fitted to the window: scaled down (never up) to fit, aspect kept, centred. The
//   surface then lives in a graphics view that scales what it and its controls paint and
//   maps the mouse and the keyboard back to them, so that the surface, the balloon, the
//   note and every drag keep working in slide pixels, typing included.
//
// The surface keeps its place when the slide shown changes: an author who steps through
// the slides of a tour finds each one scrolled as the last, which is what comparing them
// needs.
class SlideViewport : public QWidget {
    Q_OBJECT
  public:
    // The surface is reparented into the viewport; the caller keeps using it.
    SlideViewport(QWidget* surface, QWidget* parent = nullptr);
    ~SlideViewport() override;

    // The slide's size in pixels; the surface takes it.
    void setSlideSize(QSize size);
    QSize slideSize() const { return m_slideSize; }

    void setFitToWindow(bool on);
    bool fitToWindow() const { return m_fit; }
    // How much smaller than real the slide is seen: 1 at real size.
    qreal scale() const { return m_scale; }
    // Where the slide lies on screen, in this widget's coordinates.
    QRect slideArea() const;
    // Back to the top-left corner of the slide.
    void scrollToOrigin();

    // Scrolls the least that brings r (in slide pixels) into view; a rectangle larger
    // than the view shows its top-left part. Returns how far the surface scrolled (what
    // the scroll bars moved by); nothing moves in fit view.
    QPoint keepInView(const QRect& r);

    // The colour around the slide.
    void setWorkspaceColor(const QColor& color);
    QColor workspaceColor() const { return m_workspace; }

    QScrollArea* scrollArea() const { return m_scroll; }
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;
    QGraphicsView* fitView() const { return m_fitView; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void layOut();
    void placeScrollBars();
    void moveSurfaceToScrollArea();
    void moveSurfaceToFitView();

    QWidget* m_surface;
    QScrollArea* m_scroll;
    QGraphicsView* m_fitView;
    QGraphicsScene* m_scene;
    QGraphicsProxyWidget* m_proxy = nullptr;
    QSize m_slideSize;
    bool m_fit = false;
    qreal m_scale = 1.0;
    QColor m_workspace;
};
