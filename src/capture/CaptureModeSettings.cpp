#include "capture/CaptureModeSettings.h"

#include "frame/ProgramSettings.h"

namespace {
const QString OnEachClick = QStringLiteral("Capture/AChaqueClic");
const QString ProposeStepText = QStringLiteral("Capture/TexteAuto");
}  // namespace

bool CaptureModeSettings::onEachClick() {
    return ProgramSettings::open().value(OnEachClick, false).toBool();
}

void CaptureModeSettings::setOnEachClick(bool on) {
    ProgramSettings::open().setValue(OnEachClick, on);
}

bool CaptureModeSettings::proposeStepText() {
    return ProgramSettings::open().value(ProposeStepText, true).toBool();
}

void CaptureModeSettings::setProposeStepText(bool on) {
    ProgramSettings::open().setValue(ProposeStepText, on);
}
