#pragma once

#include <QString>

class QTextDocument;

// RTF, as tours store balloon and note texts, into a QTextDocument. Reads what rich-edit
// boxes write: fonts and their charsets, colours, bold, italic, underline, strike, size,
// highlight, languages (see RtfLanguage), alignment, line breaks and tabs, `\'hh` in the
// document's code page and `\uN` escapes; everything else is passed over. Font families are
// kept as the font table names them, whether or not they are installed here. Text that is
// not RTF is read as plain text.
class RtfReader {
  public:
    // Replaces doc's content. Never throws; hostile input yields the text it could read.
    static void read(const QString& rtf, QTextDocument* doc);

    // The text read() would put in a document, as QTextDocument::toPlainText() gives it:
    // paragraphs and line breaks as '\n', non-breaking spaces as spaces.
    static QString plainText(const QString& rtf);
};
