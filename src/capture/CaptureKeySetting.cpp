#include "capture/CaptureKeySetting.h"

#include <QSettings>

namespace {
const QString Entry = QStringLiteral("Capture/Touche");

QSettings settings() {
    return QSettings(QStringLiteral("Pelorama"), QStringLiteral("Pelorama"));
}
}  // namespace

QString CaptureKeySetting::keyName() {
    const QString name = settings().value(Entry).toString().trimmed();
    return name.isEmpty() ? DefaultKey : name;
}

void CaptureKeySetting::setKeyName(const QString& name) {
    settings().setValue(Entry, name);
}

QString CaptureKeySetting::fileName() {
    return settings().fileName();
}
