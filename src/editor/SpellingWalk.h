#pragma once

#include <QSet>
#include <QString>
#include <QTextDocument>
#include <optional>

#include "editor/TourTextsModel.h"

class SpellChecker;
class Tour;

// Goes through the unknown words of a whole tour in reading order: slide by slide,
// masked ones included, the balloon's text then the note's. Each text is read afresh
// from the tour when the walk comes to it, so that edits made meanwhile are seen.
class SpellingWalk {
  public:
    using Kind = TourTextsModel::Kind;

    // An unknown word and where it stands.
    struct Finding {
        QString slideKey;
        int slidePosition = 0;  // 1-based
        Kind kind = Kind::Balloon;
        int start = 0;  // in the text's plain text (a document position)
        QString word;
        // The sentence around the word, and where the word starts in it.
        QString sentence;
        int startInSentence = 0;
    };

    // Sentences longer than this are shown cut around the word.
    static constexpr int MaxSentence = 160;

    SpellingWalk(Tour& tour, const SpellChecker& checker);

    // The next unknown word after the last one given; none at the end of the tour.
    std::optional<Finding> next();
    // That word is passed over wherever it comes, for the rest of the walk.
    void ignoreAll(const QString& word);
    // Puts `replacement` in the place of the finding's word, in the word's format, as one
    // command of the tour that undo takes back; the walk goes on after it. Nothing
    // happens when the text no longer holds the word there. Throws what the command throws.
    void replace(const Finding& finding, const QString& replacement);

  private:
    const QString& textOf(const Slide& s, Kind kind) const;
    // The document of the text where the walk stands, read again only when it changed.
    QTextDocument& document(const QString& rtf);

    Tour& m_tour;
    const SpellChecker& m_checker;
    int m_slide = 0;  // 0-based
    Kind m_kind = Kind::Balloon;
    int m_offset = 0;
    QSet<QString> m_ignored;
    QString m_readRtf;
    bool m_read = false;
    QTextDocument m_document;
};
