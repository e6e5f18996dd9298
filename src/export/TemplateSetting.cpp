#include "export/TemplateSetting.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("Modèle/ScriptFile");

QSettings settings() {
    return QSettings(QStringLiteral("Pelorama"), QStringLiteral("Pelorama"));
}

}  // namespace

QString TemplateSetting::read(const QString& defaultPath) {
    return settings().value(Key, defaultPath).toString();
}

void TemplateSetting::store(const QString& path) {
    settings().setValue(Key, path);
}

bool TemplateSetting::isStored() {
    return settings().contains(Key);
}

void TemplateSetting::remove() {
    settings().remove(Key);
}
