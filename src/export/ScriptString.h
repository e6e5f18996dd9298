#pragma once

#include <QString>

// Text written as a double-quoted string of a page's script. The literal reads back as
// the text itself and cannot end the script element around it or open a comment in it:
// every '<' is written \u003c, so neither "</script>" nor "<!--" appears, and the line
// terminators of HTML and JavaScript (CR, LF, U+2028, U+2029) are escaped.
class ScriptString {
  public:
    enum class Characters {
        // Every other character outside printable ASCII as \uXXXX: the literal reads
        // the same whatever the page's encoding.
        Ascii,
        // Other characters kept, for a script that is encoded afterwards as a whole.
        Kept,
    };

    // The literal, quotes included.
    static QString literal(const QString& text, Characters characters = Characters::Ascii);

    // What goes between the quotes.
    static QString escaped(const QString& text, Characters characters);

    // Every line break (CR LF, or a lone CR) made a single LF.
    static QString unixLineBreaks(const QString& text);
};
