#include "capture/NullScreenGrabber.h"

QImage NullScreenGrabber::grab(const QRect& area) {
    m_grabs.append(area);
    if (m_onGrab) m_onGrab(area);
    return areaOf(m_desktop, area);
}
