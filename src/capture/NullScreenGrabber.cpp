#include "capture/NullScreenGrabber.h"

#include <QPainter>

QImage NullScreenGrabber::grab(const QRect& area) {
    m_grabs.append(area);
    if (m_onGrab) m_onGrab(area);
    QImage pixels(area.size(), QImage::Format_RGB32);
    pixels.fill(Qt::black);
    const QRect shown = area & m_desktop.rect();
    if (!shown.isEmpty()) {
        QPainter painter(&pixels);
        painter.drawImage(shown.topLeft() - area.topLeft(), m_desktop, shown);
    }
    return pixels;
}
