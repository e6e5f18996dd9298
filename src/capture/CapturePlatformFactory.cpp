#include "capture/CapturePlatformFactory.h"

#include <QGuiApplication>

#include "capture/CaptureSession.h"
#include "capture/NullCapturePlatform.h"
#include "capture/WaylandCapturePlatform.h"
#include "capture/X11CapturePlatform.h"

std::unique_ptr<CapturePlatform> CapturePlatformFactory::create() {
    const QString forced = qEnvironmentVariable("PELORAMA_CAPTURE");
    if (forced == QLatin1String("null")) return NullCapturePlatform::create();
    // A desktop that lends nothing but the pixels, as the least a Wayland one does.
    if (forced == QLatin1String("null-region"))
        return NullCapturePlatform::create(
            {.captureKey = false, .clicks = false, .pointer = false, .frame = false});
    switch (CaptureSessionKind::current()) {
        case CaptureSession::Wayland:
            return WaylandCapturePlatform::create();
        case CaptureSession::X11:
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                return X11CapturePlatform::create();
            return nullptr;
        case CaptureSession::None:
            break;
    }
    return nullptr;
}

QString CapturePlatformFactory::unavailableReason() {
    if (CaptureSessionKind::current() == CaptureSession::Wayland)
        return QStringLiteral(
            "Sur Wayland, la capture d'écran passe par le portail du bureau "
            "(xdg-desktop-portal), qui ne répond pas ou n'offre pas la capture d'écran dans "
            "cette session.");
    return QStringLiteral("La capture d'écran nécessite une session X11 ou Wayland.");
}
