#include "richtext/SpellingHighlighter.h"

#include "richtext/SpellCheck.h"

SpellingHighlighter::SpellingHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {
    connect(&SpellCheck::instance(), &SpellCheck::changed, this, &QSyntaxHighlighter::rehighlight);
}

QTextCharFormat SpellingHighlighter::unknownWordFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    const SpellChecker& checker = SpellCheck::checker();
    if (!checker.available()) return;
    const QTextCharFormat unknown = unknownWordFormat();
    for (const FrenchWords::Span& word : checker.unknownWords(text))
        setFormat(int(word.start), int(word.length), unknown);
}
