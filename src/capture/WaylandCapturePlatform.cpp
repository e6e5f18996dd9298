#include "capture/WaylandCapturePlatform.h"

#include "capture/NullCaptureKey.h"
#include "capture/NullClickWatcher.h"
#include "capture/NullPointerReader.h"
#include "capture/PortalBus.h"
#include "capture/PortalCaptureKey.h"
#include "capture/PortalScreenGrabber.h"

std::unique_ptr<CapturePlatform> WaylandCapturePlatform::create(
    QDBusConnection bus, std::chrono::milliseconds timeout,
    ScreenCastPointerReader::CursorFactory openCursor) {
    if (!bus.isConnected()) return nullptr;
    const std::optional<QVariant> screenshotVersion = Portal::property(
        bus, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("version"));
    if (!screenshotVersion) return nullptr;

    CaptureAbilities abilities;
    abilities.clicks = false;
    abilities.frame = false;
    // Before version 2 the portal ignores "interactive: false" and shows its dialog.
    abilities.asksEachTime = screenshotVersion->toUInt() < 2;

    std::unique_ptr<CaptureKey> key;
    if (Portal::property(bus, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                         QStringLiteral("version"))) {
        key = std::make_unique<PortalCaptureKey>(bus, timeout);
    } else {
        key = std::make_unique<NullCaptureKey>();
        abilities.captureKey = false;
    }

    std::unique_ptr<PointerReader> pointer =
        ScreenCastPointerReader::open(bus, std::move(openCursor), timeout);
    if (!pointer) {
        pointer = std::make_unique<NullPointerReader>();
        abilities.pointer = false;
    }

    return std::make_unique<CapturePlatform>(std::make_unique<PortalScreenGrabber>(bus, timeout),
                                             std::move(pointer), std::move(key),
                                             std::make_unique<NullClickWatcher>(), abilities);
}
