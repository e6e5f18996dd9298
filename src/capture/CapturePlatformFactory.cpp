#include "capture/CapturePlatformFactory.h"

#include <QGuiApplication>

#include "capture/NullCapturePlatform.h"
#include "capture/X11CapturePlatform.h"

std::unique_ptr<CapturePlatform> CapturePlatformFactory::create() {
    if (qEnvironmentVariable("PELORAMA_CAPTURE") == QLatin1String("null"))
        return NullCapturePlatform::create();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return X11CapturePlatform::create();
    return nullptr;
}
