#include "editor/SlideSummary.h"

#include "model/Slide.h"
#include "richtext/RtfReader.h"

namespace {

// Only the text the slide shows names it: a hidden balloon may hold anything.
QString shownText(const TextAnnotation* annotation) {
    if (!annotation || !annotation->visible()) return {};
    return RtfReader::plainText(annotation->rtfText()).simplified();
}

QString cut(const QString& text, int length) {
    if (text.size() <= length) return text;
    QString start = text.left(length);
    // End on a whole word when one ends far enough in.
    const qsizetype space = start.lastIndexOf(QLatin1Char(' '));
    if (text.at(length) != QLatin1Char(' ') && space > length / 2) start.truncate(space);
    return start.trimmed() + QStringLiteral("…");
}

}  // namespace

QString SlideSummary::firstWords(const Slide& slide) {
    QString text = shownText(slide.myBalloon());
    if (text.isEmpty()) text = shownText(slide.myNote());
    return cut(text, MaxWords);
}

QString SlideSummary::label(int position, const Slide& slide) {
    QString label = QString::number(position);
    const QString words = firstWords(slide);
    if (!words.isEmpty()) label += QStringLiteral(" — ") + words;
    if (slide.Masked()) label += QStringLiteral(" (vue masquée)");
    return label;
}
