#include "editor/SlideRectangle.h"

#include <QMenu>
#include <memory>

#include "editor/DragImage.h"

QRect SlideRectangle::movedWithin(const QRect& r, int dx, int dy, QSize slide) {
    auto clamp = [](int start, int length, int delta, int limit) {
        if (start + delta < 0) return 0;
        if (start + length + delta > limit) return limit - length;
        return start + delta;
    };
    return QRect(clamp(r.left(), r.width(), dx, slide.width()),
                 clamp(r.top(), r.height(), dy, slide.height()), r.width(), r.height());
}

QRect SlideRectangle::resizedWithin(const QRect& r, int dw, int dh, QSize slide) {
    const int width =
        r.left() + r.width() + dw > slide.width() ? slide.width() - r.left() : r.width() + dw;
    const int height =
        r.top() + r.height() + dh > slide.height() ? slide.height() - r.top() : r.height() + dh;
    return QRect(r.topLeft(), QSize(width, height));
}

SlideRectangle::SlideRectangle(const QString& dragAreaName, QWidget* parent)
    : QWidget(parent), m_dragArea(new DragImage(this)), m_grip(new DragImage(this)) {
    m_dragArea->setObjectName(dragAreaName);
    m_dragArea->setCursor(Qt::SizeAllCursor);
    m_grip->setObjectName(QStringLiteral("imgHandle"));
    m_grip->setPixmap(DragImage::gripPixmap());
    m_grip->setCursor(Qt::SizeFDiagCursor);
    m_grip->raise();

    connect(m_dragArea, &DragImage::pressed, this, &SlideRectangle::DragStarted);
    connect(m_grip, &DragImage::pressed, this, &SlideRectangle::DragStarted);
    connect(m_dragArea, &DragImage::draggedBy, this, &SlideRectangle::MoveBy);
    connect(m_dragArea, &DragImage::menuRequested, this, &SlideRectangle::popupMenu);
    connect(m_grip, &DragImage::draggedBy, this, [this](int dw, int dh) {
        if (width() + dw < minimumSide()) dw = 0;
        if (height() + dh < minimumSide()) dh = 0;
        emit SizeBy(dw, dh);
    });
}

void SlideRectangle::setDesignMode(bool on) {
    m_designMode = on;
    m_grip->setVisible(on);
    m_dragArea->setActive(on);
    m_grip->setActive(on);
    designModeChanged();
}

QRect SlideRectangle::gripRect() const {
    return QRect(width() - GripSide, height() - GripSide, GripSide, GripSide);
}

void SlideRectangle::layOut() {
    m_dragArea->setGeometry(rect());
    m_grip->setGeometry(gripRect());
}

void SlideRectangle::popupMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(buildContextMenu());
    if (menu) menu->exec(globalPos);
}

void SlideRectangle::resizeEvent(QResizeEvent*) {
    layOut();
}
