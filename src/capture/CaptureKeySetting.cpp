#include "capture/CaptureKeySetting.h"

#include "frame/ProgramSettings.h"

namespace {
const QString Entry = QStringLiteral("Capture/Touche");
}  // namespace

QString CaptureKeySetting::keyName() {
    const QString name = ProgramSettings::open().value(Entry).toString().trimmed();
    return name.isEmpty() ? DefaultKey : name;
}

QString CaptureKeySetting::quoted(const QString& name) {
    const QString line = name.simplified();
    if (line.size() <= MaxQuoted) return line;
    qsizetype kept = MaxQuoted - 1;
    // Never half of a character outside the basic plane.
    if (line.at(kept - 1).isHighSurrogate()) --kept;
    return line.left(kept) + QChar(0x2026);
}

void CaptureKeySetting::setKeyName(const QString& name) {
    ProgramSettings::open().setValue(Entry, name);
}

QString CaptureKeySetting::fileName() {
    return ProgramSettings::open().fileName();
}
