#pragma once

#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

// The languages RTF gives its text, as Windows language identifiers: the document's default
// (`\deflang`) and a run's own (`\lang`). QTextDocument has no place for them, so the reader
// keeps them as user properties, the default on the root frame and a run's on its character
// format, and the writer gives them back. 0 stands for none.
class RtfLanguage {
  public:
    // Whether a control word's value names a language: identifiers are 16-bit and not 0.
    static bool isValid(int language) { return language > 0 && language <= 0xFFFF; }

    static int ofDocument(const QTextDocument& doc);
    static void setOfDocument(QTextDocument* doc, int language);

    static int of(const QTextCharFormat& format);
    static void set(QTextCharFormat& format, int language);

  private:
    static constexpr int DocumentProperty = QTextFormat::UserProperty + 0x1A0;
    static constexpr int RunProperty = QTextFormat::UserProperty + 0x1A1;
};
