#pragma once

#include <QList>
#include <QStringView>
#include <optional>

// The words of a French text that a spell checker should look at, as places in the text.
// A word is a run of letters; apostrophes and hyphens between two letters belong to it
// ("l'écran", "aujourd'hui", "peut-être"), as French dictionaries list them. Runs
// holding a digit ("MP3", "2e", "Windows11") are no words: numbers and codes are never
// checked.
class FrenchWords {
  public:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Span&) const = default;
    };

    static QList<Span> split(QStringView text);
    // The word holding position `at` (or ending right before it), if any.
    static std::optional<Span> at(QStringView text, qsizetype at);

    // Apostrophes as authors type them: straight, typographic, modifier letter.
    static bool isApostrophe(QChar c);
    // The word without the elided article or pronoun in front ("l'", "qu'", "jusqu'"):
    // "écran" for "l'écran"; the word itself when it has none.
    static QStringView withoutElision(QStringView word);
};
