#include <gtest/gtest.h>

#include "capture/StepBalloon.h"
#include "richtext/RtfReader.h"

namespace {

// The step's balloon says the sentence in the tour's font, shown, inside the slide and
// off the click, large enough for its text whatever its length.
TEST(StepBalloon, SaysTheSentenceBesideTheClick) {
    StdFont font;
    font.name = QStringLiteral("DejaVu Sans");
    font.setPointSize(10);
    const QSize slide(800, 600);
    const QString shortStep = QStringLiteral("Cliquez sur le bouton « OK »");
    const QString longStep = QStringLiteral("Choisissez « %1 » dans le menu").arg(QString(70, 'x'));
    for (const QPoint click : {QPoint(10, 10), QPoint(790, 590), QPoint(400, 300)}) {
        for (const QString& sentence : {shortStep, longStep}) {
            SCOPED_TRACE(sentence.size());
            const Balloon::State b = StepBalloon::make(sentence, font, 0x80FFFF, slide, click);
            EXPECT_EQ(RtfReader::plainText(b.rtfText).trimmed(), sentence);
            EXPECT_TRUE(b.rtfText.contains(QStringLiteral("DejaVu Sans")));
            EXPECT_TRUE(b.visible);
            EXPECT_EQ(b.color, 0x80FFFF);
            const QRect box(b.x, b.y, b.width, b.height);
            EXPECT_TRUE(QRect(QPoint(0, 0), slide).contains(box));
            EXPECT_FALSE(box.contains(click));
            EXPECT_LE(b.width, StepBalloon::MaxTextWidth + 60);
            EXPECT_GE(b.height, 30);
        }
    }
    const Balloon::State one = StepBalloon::make(shortStep, font, 0, slide, {400, 300});
    const Balloon::State wrapped = StepBalloon::make(longStep, font, 0, slide, {400, 300});
    EXPECT_GT(wrapped.height, one.height) << "a long step wraps onto more lines";
}

}  // namespace
