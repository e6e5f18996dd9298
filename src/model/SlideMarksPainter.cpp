#include "model/SlideMarksPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <cmath>

#include "imaging/OleColor.h"

namespace {

// The edges of the blocks along one side: from `start`, every `block`, the last block at
// least two pixels wide.
QVector<int> blockEdges(int start, int length, int block) {
    QVector<int> edges{start};
    for (int at = start + block; at < start + length; at += block) edges.append(at);
    edges.append(start + length);
    if (edges.size() > 2 && edges[edges.size() - 1] - edges[edges.size() - 2] < 2)
        edges.removeAt(edges.size() - 2);
    return edges;
}

// At least two pixels each way, within the image where it can.
QRect atLeastTwoPixels(QRect area, const QRect& bounds) {
    if (area.width() < 2) area.setWidth(2);
    if (area.height() < 2) area.setHeight(2);
    if (area.right() > bounds.right()) area.moveRight(bounds.right());
    if (area.bottom() > bounds.bottom()) area.moveBottom(bounds.bottom());
    return area.intersected(bounds);
}

void fillBlock(QImage& image, const QRect& block) {
    quint64 r = 0, g = 0, b = 0;
    for (int y = block.top(); y <= block.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = block.left(); x <= block.right(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    const quint64 n = quint64(block.width()) * quint64(block.height());
    const QRgb mean = qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    for (int y = block.top(); y <= block.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + block.left(), line + block.right() + 1, mean);
    }
}

}  // namespace

QRect SlideMarksPainter::scaled(const QRect& area, qreal scaleX, qreal scaleY) {
    const int left = int(std::floor(area.x() * scaleX));
    const int top = int(std::floor(area.y() * scaleY));
    const int right = int(std::ceil((area.x() + area.width()) * scaleX));
    const int bottom = int(std::ceil((area.y() + area.height()) * scaleY));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void SlideMarksPainter::pixelate(QImage& image, const QRect& area, int blockSize) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    const QRect cut = atLeastTwoPixels(area.intersected(image.rect()), image.rect());
    if (cut.isEmpty()) return;
    const int block = qMax(2, blockSize);
    const QVector<int> xs = blockEdges(cut.left(), cut.width(), block);
    const QVector<int> ys = blockEdges(cut.top(), cut.height(), block);
    for (int j = 0; j + 1 < ys.size(); ++j)
        for (int i = 0; i + 1 < xs.size(); ++i)
            fillBlock(image, QRect(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1)));
}

void SlideMarksPainter::paint(QImage& image, const SlideExtras& extras, qreal scaleX,
                              qreal scaleY) {
    if (image.isNull() || !extras.marksBackground()) return;
    const qreal scale = qMin(scaleX, scaleY);
    for (const SlideExtras::HiddenArea& hidden : extras.hiddenAreas())
        pixelate(image, scaled(hidden.area, scaleX, scaleY),
                 qMax(2, int(std::lround(hidden.blockSize * scale))));
    if (extras.highlights().isEmpty()) return;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath lit;
    bool dims = false;
    for (const SlideExtras::Highlight& h : extras.highlights()) {
        if (!h.dimOutside) continue;
        dims = true;
        lit.addRect(QRectF(h.area.x() * scaleX, h.area.y() * scaleY, h.area.width() * scaleX,
                           h.area.height() * scaleY));
    }
    if (dims) {
        QPainterPath dimmed;
        dimmed.addRect(QRectF(image.rect()));
        painter.fillPath(dimmed.subtracted(lit.simplified()), QColor(0, 0, 0, 110));
    }
    for (const SlideExtras::Highlight& h : extras.highlights()) {
        const qreal width = qMax<qreal>(1, h.thickness * scale);
        // The frame lies just outside the area, so that it never covers what it shows.
        const QRectF area(h.area.x() * scaleX, h.area.y() * scaleY, h.area.width() * scaleX,
                          h.area.height() * scaleY);
        painter.setPen(
            QPen(OleColor::toQColor(h.color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(-width / 2, -width / 2, width / 2, width / 2));
    }
}
