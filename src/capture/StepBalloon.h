#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include "model/Balloon.h"
#include "model/StdFont.h"

// The balloon a capture proposes for its step: the sentence in the tour's default font,
// the balloon sized to hold it on at most a few lines, placed beside the point clicked
// with its arrow towards it, shown.
namespace StepBalloon {

// Text wider than this wraps.
inline constexpr int MaxTextWidth = 260;

Balloon::State make(const QString& sentence, const StdFont& font, qint32 color, QSize slide,
                    QPoint click);

}  // namespace StepBalloon
