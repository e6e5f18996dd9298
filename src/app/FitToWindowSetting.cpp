#include "app/FitToWindowSetting.h"

#include "frame/ProgramSettings.h"

namespace {
const QString Entry = QStringLiteral("Affichage/AjusterFenetre");
}  // namespace

bool FitToWindowSetting::enabled() {
    return ProgramSettings::open().value(Entry, false).toBool();
}

void FitToWindowSetting::setEnabled(bool on) {
    ProgramSettings::open().setValue(Entry, on);
}
