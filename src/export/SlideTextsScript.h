#pragma once

#include <QByteArray>
#include <QString>

class Tour;

// The plain texts of the exported slides' notes and balloons for a page that offers
// them to screen readers, then the tour's name and description in full, then what the
// slides hold beyond their texts (SlideExtrasScript): one line per exported slide, in the
// slides script's order, then two lines, then the extras,
//
//     slideTexts[0]=["note text","balloon text"];
//     tourName="Premiers pas";
//     tourDescription="Deux lignes\nen \u00e9t\u00e9";
//     var slideExtras=[];
//     slideExtras[0]={"time":3500};
//
// with an empty string for a hidden note or balloon. The strings are plain ASCII script
// literals, so the block reads the same whatever the page's encoding, unlike the slides
// script, which loses what its code page lacks.
class SlideTextsScript {
  public:
    // Lines ended by CR LF.
    static QByteArray bytes(const Tour& tour);

    // A double-quoted ASCII script string holding `text` (see ScriptString).
    static QString literal(const QString& text);
};
