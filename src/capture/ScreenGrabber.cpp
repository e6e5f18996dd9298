#include "capture/ScreenGrabber.h"

#include <QPainter>

#include "frame/PeloramaError.h"

QImage ScreenGrabber::areaOf(const QImage& picture, const QRect& area, int scale) {
    QImage pixels(area.size(), QImage::Format_RGB32);
    if (pixels.isNull() && !area.isEmpty())
        throw PeloramaError(ErrNo::OutOfMemory, QStringLiteral("Pelorama.Capture"),
                            QStringLiteral("Mémoire insuffisante pour la capture."));
    pixels.fill(Qt::black);
    const QRect shown = area & QRect(QPoint(0, 0), picture.size() / scale);
    if (shown.isEmpty()) return pixels;
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(shown.translated(-area.topLeft())), picture,
                      QRectF(shown.x() * scale, shown.y() * scale, shown.width() * scale,
                             shown.height() * scale));
    return pixels;
}
