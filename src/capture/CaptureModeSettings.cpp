#include "capture/CaptureModeSettings.h"

#include "frame/ProgramSettings.h"

namespace {
const QString OnEachClick = QStringLiteral("Capture/AChaqueClic");
const QString ProposeStepText = QStringLiteral("Capture/TexteAuto");
const QString FramePosition = QStringLiteral("Capture/PositionCadre");
const QString CapturedRegion = QStringLiteral("Capture/ZoneCapture");

// The whole numbers of a value written "a,b,..." (read back as a list when written by
// hand); none unless there are `count` of them, each within any screen's reach.
std::optional<QList<int>> numbers(const QString& key, qsizetype count) {
    const QVariant stored = ProgramSettings::open().value(key);
    const QStringList parts = stored.typeId() == QMetaType::QStringList
                                  ? stored.toStringList()
                                  : stored.toString().split(',');
    if (parts.size() != count) return std::nullopt;
    QList<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        constexpr int Far = 1 << 20;
        if (!ok || qAbs(value) > Far) return std::nullopt;
        values << value;
    }
    return values;
}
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
    const auto xy = numbers(FramePosition, 2);
    if (!xy) return std::nullopt;
    return QPoint((*xy)[0], (*xy)[1]);
}

void CaptureModeSettings::setFramePosition(QPoint topLeft) {
    ProgramSettings::open().setValue(FramePosition,
                                     QStringLiteral("%1,%2").arg(topLeft.x()).arg(topLeft.y()));
}

std::optional<QRect> CaptureModeSettings::capturedRegion() {
    // "x,y,width,height"; anything else, or an empty region, counts as never chosen.
    const auto values = numbers(CapturedRegion, 4);
    if (!values || (*values)[2] <= 0 || (*values)[3] <= 0) return std::nullopt;
    return QRect((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
}

void CaptureModeSettings::setCapturedRegion(QRect region) {
    ProgramSettings::open().setValue(CapturedRegion, QStringLiteral("%1,%2,%3,%4")
                                                         .arg(region.x())
                                                         .arg(region.y())
                                                         .arg(region.width())
                                                         .arg(region.height()));
}
