#include "capture/StepBalloon.h"

#include <QFontMetrics>
#include <QTextDocument>

#include "capture/BalloonPlacement.h"
#include "richtext/RtfWriter.h"

namespace {

// The corners the balloon cuts and the margin of its text, as the editor draws it.
constexpr int AngleSize = 6;

}  // namespace

Balloon::State StepBalloon::make(const QString& sentence, const StdFont& font, qint32 color,
                                 QSize slide, QPoint click) {
    QTextDocument document;
    document.setDefaultFont(font.toQFont());
    document.setDocumentMargin(0);
    document.setPlainText(sentence);
    document.setTextWidth(MaxTextWidth);
    const int textWidth = qMin(MaxTextWidth, qCeil(document.idealWidth()) + 2);
    document.setTextWidth(textWidth);
    const int textHeight = qCeil(document.size().height());

    Balloon::State balloon;
    const int around = balloon.arrowSize + 2 * AngleSize + 2;
    const BalloonSpot spot =
        BalloonPlacement::place(slide, click, QSize(textWidth + around, textHeight + around));
    balloon.x = spot.rect.x();
    balloon.y = spot.rect.y();
    balloon.width = spot.rect.width();
    balloon.height = spot.rect.height();
    balloon.arrowPos = spot.arrowPos;
    balloon.rtfText = RtfWriter::write(document);
    balloon.color = color;
    balloon.visible = true;
    return balloon;
}
