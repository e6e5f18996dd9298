#pragma once

#include <QString>

class QTextDocument;

// A QTextDocument as compact RTF in the style rich-edit boxes write, in 7-bit text:
// characters of code page 1252 as `\'hh`, all others as `\uN?`. Font families, point
// sizes (to the half point), bold, italic, underline, strike, text and highlight colours,
// languages, alignment, line breaks and tabs are kept; RtfReader reads them back unchanged,
// so that writing what was read a second time gives the same RTF. Fonts are written under
// the family names the text asked for, installed or not. Text without a family or size of
// its own is written in the document's default font.
class RtfWriter {
  public:
    static QString write(const QTextDocument& doc);
};
