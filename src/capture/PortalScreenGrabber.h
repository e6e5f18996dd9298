#pragma once

#include <QDBusConnection>
#include <chrono>

#include "capture/PortalRequest.h"
#include "capture/ScreenGrabber.h"

// The screen as the Screenshot portal hands it over: the desktop writes a picture of the
// whole screen to a file, which is read, cut to the area asked for and removed.
class PortalScreenGrabber final : public ScreenGrabber {
  public:
    explicit PortalScreenGrabber(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 std::chrono::milliseconds timeout = PortalRequest::DefaultTimeout);

    QImage grab(const QRect& area) override;

    // The part `area` (in the screen's logical pixels) of `picture`, a picture of the whole
    // screen whose logical size is `screenSize`: a picture larger by a whole factor is a
    // HiDPI screen's and is scaled down accordingly; otherwise its pixels are the screen's.
    // Parts off the picture are black.
    static QImage cut(const QImage& picture, const QRect& area, QSize screenSize);

  private:
    QImage takePicture(const QString& uri);

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
