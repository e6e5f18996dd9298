#include "capture/CaptureModeSettings.h"

#include "frame/ProgramSettings.h"

namespace {
const QString OnEachClick = QStringLiteral("Capture/AChaqueClic");
const QString ProposeStepText = QStringLiteral("Capture/TexteAuto");
const QString FramePosition = QStringLiteral("Capture/PositionCadre");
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

std::optional<QPoint> CaptureModeSettings::framePosition() {
    // "x,y"; anything else, or a value beyond any screen, counts as never moved.
    // Written by hand as x,y the value reads back as a list of two.
    const QVariant stored = ProgramSettings::open().value(FramePosition);
    const QStringList parts = stored.typeId() == QMetaType::QStringList
                                  ? stored.toStringList()
                                  : stored.toString().split(',');
    if (parts.size() != 2) return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const int x = parts[0].trimmed().toInt(&xOk);
    const int y = parts[1].trimmed().toInt(&yOk);
    constexpr int Far = 1 << 20;
    if (!xOk || !yOk || qAbs(x) > Far || qAbs(y) > Far) return std::nullopt;
    return QPoint(x, y);
}

void CaptureModeSettings::setFramePosition(QPoint topLeft) {
    ProgramSettings::open().setValue(FramePosition,
                                     QStringLiteral("%1,%2").arg(topLeft.x()).arg(topLeft.y()));
}
