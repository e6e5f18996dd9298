#include "richtext/SpellChecker.h"

QList<FrenchWords::Span> SpellChecker::unknownWords(QStringView text) const {
    QList<FrenchWords::Span> unknown;
    if (!available()) return unknown;
    for (const FrenchWords::Span& word : FrenchWords::split(text))
        if (!isCorrect(text.mid(word.start, word.length).toString())) unknown.append(word);
    return unknown;
}
