#include "capture/CaptureKeySetting.h"

#include "frame/ProgramSettings.h"

namespace {
const QString Entry = QStringLiteral("Capture/Touche");
}  // namespace

QString CaptureKeySetting::keyName() {
    const QString name = ProgramSettings::open().value(Entry).toString().trimmed();
    return name.isEmpty() ? DefaultKey : name;
}

void CaptureKeySetting::setKeyName(const QString& name) {
    ProgramSettings::open().setValue(Entry, name);
}

QString CaptureKeySetting::fileName() {
    return ProgramSettings::open().fileName();
}
