#include "app/FitToWindowSetting.h"

#include <QSettings>

namespace {
const QString Entry = QStringLiteral("Affichage/AjusterFenetre");

QSettings settings() {
    return QSettings(QStringLiteral("Pelorama"), QStringLiteral("Pelorama"));
}
}  // namespace

bool FitToWindowSetting::enabled() {
    return settings().value(Entry, false).toBool();
}

void FitToWindowSetting::setEnabled(bool on) {
    settings().setValue(Entry, on);
}
