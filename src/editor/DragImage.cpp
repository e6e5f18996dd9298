#include "editor/DragImage.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

DragImage::DragImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void DragImage::setPixmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    update();
}

QPixmap DragImage::gripPixmap() {
    QPixmap pixmap(9, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::darkGray, 1));
    for (int offset = 2; offset <= 8; offset += 3) painter.drawLine(offset, 8, 8, offset);
    painter.setPen(QPen(Qt::white, 1));
    for (int offset = 3; offset <= 8; offset += 3) painter.drawLine(offset, 8, 8, offset);
    return pixmap;
}

void DragImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_active) return;
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        emit pressed();
    } else if (event->button() == Qt::RightButton) {
        // Where the pointer really is: in the slide viewer's fit view Qt misplaces the
        // global position of the events it forwards to the scaled controls.
        emit menuRequested(QCursor::pos());
    }
}

void DragImage::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_active || event->buttons() != Qt::LeftButton) return;
    const QPoint delta = event->position().toPoint() - m_pressPoint;
    emit draggedBy(delta.x(), delta.y());
}

void DragImage::contextMenuEvent(QContextMenuEvent* event) {
    // The right press has already opened this control's menu, or does nothing outside
    // design mode; the slide underneath must not offer its own.
    event->accept();
}

void DragImage::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}
