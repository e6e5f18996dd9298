#include "export/TemplateSetting.h"

#include "frame/ProgramSettings.h"

namespace {
const QString Key = QStringLiteral("Modèle/ScriptFile");
}  // namespace

QString TemplateSetting::read(const QString& defaultPath) {
    return ProgramSettings::open().value(Key, defaultPath).toString();
}

void TemplateSetting::store(const QString& path) {
    ProgramSettings::open().setValue(Key, path);
}

bool TemplateSetting::isStored() {
    return ProgramSettings::open().contains(Key);
}

void TemplateSetting::remove() {
    ProgramSettings::open().remove(Key);
}
