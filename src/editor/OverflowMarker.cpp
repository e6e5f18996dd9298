#include "editor/OverflowMarker.h"

#include <QContextMenuEvent>
#include <QPainter>

OverflowMarker::OverflowMarker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgOverflow"));
    setFixedSize(Width, Height);
    setCursor(Qt::ArrowCursor);
    setToolTip(QStringLiteral("Texte trop long pour la bulle"));
    hide();
}

void OverflowMarker::placeAt(int centreX, int bottom) {
    move(centreX - Width / 2, bottom - Height);
}

void OverflowMarker::paintEvent(QPaintEvent*) {
    // A red arrow pointing down, to where the text goes on unseen.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(220, 30, 30));
    painter.drawPolygon(QPolygonF(
        {QPointF(0.5, 0.5), QPointF(Width - 0.5, 0.5), QPointF(Width / 2.0, Height - 0.5)}));
}

void OverflowMarker::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit menuRequested(event->globalPos());
}
