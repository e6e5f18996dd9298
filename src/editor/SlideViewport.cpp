#include "editor/SlideViewport.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// Below this the slide is a smudge; the view still gets a usable transform.
constexpr qreal SmallestScale = 0.05;

// The least scrolling that shows [near, far) in a view of `length` pixels, the near side
// winning when both do not fit.
void scrollToShow(QScrollBar* bar, int near, int far, int length) {
    int value = bar->value();
    if (far > value + length) value = far - length;
    if (near < value) value = near;
    bar->setValue(value);
}

}  // namespace

SlideViewport::SlideViewport(QWidget* surface, QWidget* parent)
    : QWidget(parent),
      m_surface(surface),
      m_scroll(new QScrollArea(this)),
      m_fitView(new QGraphicsView(this)),
      m_scene(new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("SlideViewport"));
    m_scroll->setObjectName(QStringLiteral("SlideScroll"));
    m_scroll->horizontalScrollBar()->setObjectName(QStringLiteral("SlideScrollX"));
    m_scroll->verticalScrollBar()->setObjectName(QStringLiteral("SlideScrollY"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidgetResizable(false);
    // The workspace colour is painted here, under the scroll area.
    m_scroll->viewport()->setAutoFillBackground(false);

    m_fitView->setObjectName(QStringLiteral("SlideFitView"));
    m_fitView->setScene(m_scene);
    m_fitView->setFrameShape(QFrame::NoFrame);
    m_fitView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fitView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fitView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fitView->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                              QPainter::SmoothPixmapTransform);
    // Files dropped on the slide go on to the viewer, as in the scroll area.
    m_fitView->setAcceptDrops(false);
    m_fitView->viewport()->setAcceptDrops(false);
    m_fitView->hide();

    // Menus and dialogs opened from the slide's controls stay windows of their own at
    // their real size, even while the surface is shown scaled.
    m_surface->setWindowFlag(Qt::BypassGraphicsProxyWidget);
    setWorkspaceColor(palette().color(QPalette::Dark));
    m_surface->installEventFilter(this);
    moveSurfaceToScrollArea();
}

SlideViewport::~SlideViewport() = default;

void SlideViewport::setSlideSize(QSize size) {
    m_slideSize = size;
    m_surface->resize(size);
    layOut();
}

void SlideViewport::setFitToWindow(bool on) {
    if (on == m_fit) return;
    m_fit = on;
    if (on)
        moveSurfaceToFitView();
    else
        moveSurfaceToScrollArea();
    layOut();
}

void SlideViewport::moveSurfaceToFitView() {
    const bool hidden = m_surface->isHidden();
    m_scroll->takeWidget();
    m_scroll->hide();
    m_surface->move(0, 0);
    if (!m_proxy) {
        m_proxy = m_scene->addWidget(m_surface);
    } else {
        m_proxy->setWidget(m_surface);
    }
    m_proxy->setPos(0, 0);
    m_surface->setHidden(hidden);
    m_fitView->show();
}

void SlideViewport::moveSurfaceToScrollArea() {
    const bool hidden = m_surface->isHidden();
    if (m_proxy && m_proxy->widget()) {
        // Hidden first, so that the surface never flashes up as a window of its own.
        m_surface->hide();
        m_proxy->setWidget(nullptr);
    }
    m_fitView->hide();
    m_scroll->setWidget(m_surface);
    // The viewer paints the whole surface itself.
    m_surface->setAutoFillBackground(false);
    m_surface->setHidden(hidden);
    m_scroll->show();
}

QScrollBar* SlideViewport::horizontalScrollBar() const {
    return m_scroll->horizontalScrollBar();
}

QScrollBar* SlideViewport::verticalScrollBar() const {
    return m_scroll->verticalScrollBar();
}

void SlideViewport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void SlideViewport::layOut() {
    m_scroll->setGeometry(rect());
    if (!m_fit) {
        m_scale = 1.0;
        placeScrollBars();
        return;
    }
    const QSize area = size();
    const QSize slide = m_slideSize.isEmpty() ? QSize(1, 1) : m_slideSize;
    m_scale = std::clamp(
        std::min(qreal(area.width()) / slide.width(), qreal(area.height()) / slide.height()),
        SmallestScale, 1.0);
    const QSize shown(std::max(1, qRound(slide.width() * m_scale)),
                      std::max(1, qRound(slide.height() * m_scale)));
    m_fitView->setGeometry(QRect(
        QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown));
    m_fitView->setTransform(QTransform::fromScale(m_scale, m_scale));
    m_fitView->setSceneRect(QRectF(QPointF(0, 0), QSizeF(slide)));
}

void SlideViewport::placeScrollBars() {
    // Decided here rather than left to the scroll area, which shows its bars only once
    // back in the event loop: a drag that scrolls must know the view's size at once.
    const QSize area = size();
    const QSize slide = m_slideSize;
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool needX = slide.width() > area.width();
    bool needY = slide.height() > area.height();
    // One bar takes room the slide may then lack in the other direction.
    if (needX && !needY) needY = slide.height() > area.height() - barHeight;
    if (needY && !needX) needX = slide.width() > area.width() - barWidth;
    m_scroll->setHorizontalScrollBarPolicy(needX ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(needY ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QRect SlideViewport::slideArea() const {
    if (m_fit) return m_fitView->geometry();
    return QRect(m_surface->mapTo(this, QPoint(0, 0)), m_slideSize);
}

void SlideViewport::scrollToOrigin() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QPoint SlideViewport::keepInView(const QRect& r) {
    if (m_fit || r.isEmpty()) return {};
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const QPoint before(h->value(), v->value());
    const QSize view = m_scroll->viewport()->size();
    scrollToShow(h, r.left(), r.left() + r.width(), view.width());
    scrollToShow(v, r.top(), r.top() + r.height(), view.height());
    return QPoint(h->value(), v->value()) - before;
}

bool SlideViewport::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the slide, or over a balloon or note that does not take it, scrolls
    // the slide. Handed to the scroll area here rather than left to the propagation of
    // events, which does not always reach it.
    if (watched == m_surface && event->type() == QEvent::Wheel && !m_fit) {
        QCoreApplication::sendEvent(m_scroll->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SlideViewport::setWorkspaceColor(const QColor& color) {
    // Painted rather than set in the palette, which the controls on the slide would
    // inherit.
    m_workspace = color;
    m_fitView->setBackgroundBrush(color);
    update();
}

void SlideViewport::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), m_workspace);
}
