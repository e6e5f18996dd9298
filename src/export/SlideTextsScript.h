#pragma once

#include <QByteArray>
#include <QString>

class Tour;

// The plain texts of the exported slides' notes and balloons for a page that offers
// them to screen readers: one line per exported slide, in the slides script's order,
//
//     slideTexts[0]=["note text","balloon text"];
//
// with an empty string for a hidden note or balloon. The strings are plain ASCII script
// literals, so the block reads the same whatever the page's encoding.
class SlideTextsScript {
  public:
    // Lines ended by CR LF.
    static QByteArray bytes(const Tour& tour);

    // A double-quoted script string holding `text`: quotes, backslashes and line breaks
    // escaped, "</" written "<\/" so that it cannot close a script element, and every
    // other character outside printable ASCII as \uXXXX.
    static QString literal(const QString& text);
};
