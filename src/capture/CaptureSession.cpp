#include "capture/CaptureSession.h"

CaptureSession CaptureSessionKind::of(const QProcessEnvironment& environment) {
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).toLower();
    if (type == QLatin1String("wayland")) return CaptureSession::Wayland;
    if (type == QLatin1String("x11")) return CaptureSession::X11;
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return CaptureSession::Wayland;
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty()) return CaptureSession::X11;
    return CaptureSession::None;
}
