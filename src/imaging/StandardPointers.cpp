#include "imaging/StandardPointers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace StandardPointers {

namespace {

QPainterPath arrow() {
    QPainterPath path;
    path.addPolygon(QPolygonF({{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}}));
    path.closeSubpath();
    return path;
}

QPainterPath hand() {
    const auto rounded = [](qreal x, qreal y, qreal w, qreal h, qreal r) {
        QPainterPath part;
        part.addRoundedRect(QRectF(x, y, w, h), r, r);
        return part;
    };
    QPainterPath path = rounded(10, 1, 5, 18, 2.5);   // index finger, pointing up
    path = path.united(rounded(14, 9, 5, 11, 2.5));   // middle finger
    path = path.united(rounded(18, 10, 5, 10, 2.5));  // ring finger
    path = path.united(rounded(22, 12, 5, 9, 2.5));   // little finger
    path = path.united(rounded(8, 15, 19, 14, 4));    // palm
    QPainterPath thumb;
    thumb.addPolygon(QPolygonF({{3, 18}, {6, 15}, {11, 20}, {11, 25}, {8, 25}}));
    thumb.closeSubpath();
    return path.united(thumb).simplified();
}

QPainterPath iBeam() {
    QPainterPath path;
    path.addRect(11, 2, 10, 3);   // top serif
    path.addRect(14, 4, 4, 24);   // stem
    path.addRect(11, 27, 10, 3);  // bottom serif
    return path.simplified();
}

QPainterPath outline(Kind kind) {
    switch (kind) {
        case Kind::Arrow:
            return arrow();
        case Kind::Hand:
            return hand();
        case Kind::IBeam:
            return iBeam();
    }
    return {};
}

}  // namespace

QList<Kind> all() {
    return {Kind::Arrow, Kind::Hand, Kind::IBeam};
}

QString name(Kind kind) {
    switch (kind) {
        case Kind::Arrow:
            return QStringLiteral("Flèche");
        case Kind::Hand:
            return QStringLiteral("Main");
        case Kind::IBeam:
            return QStringLiteral("Curseur texte");
    }
    return {};
}

QImage image(Kind kind) {
    QImage result(Side, Side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        // Pointers are crisp: no antialiasing, so every pixel is either the outline, the
        // white inside or fully transparent.
        QPainter painter(&result);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPath(outline(kind));
        if (kind == Kind::Hand) {
            // The folded fingers, told apart.
            painter.drawLine(14, 10, 14, 17);
            painter.drawLine(18, 11, 18, 17);
            painter.drawLine(22, 13, 22, 17);
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32);
}

QPoint hotSpot(Kind kind) {
    switch (kind) {
        case Kind::Arrow:
            return {1, 1};
        case Kind::Hand:
            return {12, 1};
        case Kind::IBeam:
            return {16, 16};
    }
    return {};
}

}  // namespace StandardPointers
