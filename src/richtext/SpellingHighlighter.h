#pragma once

#include <QSyntaxHighlighter>

// Marks the words of a document that the program's spell checker does not know with a
// red wavy line. The marks are the layout's own: the document's text and formats, and
// so the rich text written from it, stay as they are. Texts are checked again whenever
// the checker changes or learns words.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    // Checks nothing until given a document (setDocument).
    explicit SpellingHighlighter(QObject* parent = nullptr);

    // How an unknown word is marked.
    static QTextCharFormat unknownWordFormat();

  protected:
    void highlightBlock(const QString& text) override;
};
