#pragma once

#include <QList>
#include <functional>

#include "capture/ScreenGrabber.h"

// A screen that is an image: for tests, and for sessions without a desktop to read.
// It records every area asked for.
class NullScreenGrabber final : public ScreenGrabber {
  public:
    // The desktop's pixels, with its top-left corner at screen (0, 0). Without one the
    // screen is black.
    void setDesktop(const QImage& desktop) { m_desktop = desktop; }
    // Called inside each grab, before it returns: lets a test look at the world while
    // the screen is being read.
    void setOnGrab(std::function<void(const QRect& area)> onGrab) { m_onGrab = std::move(onGrab); }

    const QList<QRect>& grabs() const { return m_grabs; }

    QImage grab(const QRect& area) override;

  private:
    QImage m_desktop;
    std::function<void(const QRect&)> m_onGrab;
    QList<QRect> m_grabs;
};
