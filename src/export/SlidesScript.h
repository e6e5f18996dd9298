#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class Slide;
class Tour;

// The block of script assignments that tells an exported page about the tour: one
// line per unmasked slide, numbered from 0 without gaps, then ctrMax, Description,
// slideSizeX and slideSizeY. A page's player reads these variables; the slide lines
// also name the image files written beside the page.
//
//     slides[0]="K,K,C,10,20,110,45,0,0,0,0,1,42,300,80";
//
// Fields: slide key, background stem, then either 0 (no cursor shown) or the cursor key
// with the glide from x0, y0 to x1, y1, then the note and the balloon, each as shown
// flag, text length, x, y (0,0,0,0 when hidden). Strings are escaped as ScriptString
// does, so that no text of the author can end the page's script element.
class SlidesScript {
  public:
    // The slides an export shows, in tour order: every slide that is not masked.
    static std::vector<const Slide*> exportedSlides(const Tour& tour);

    // The line of slide s, numbered `index` among the exported slides, its background
    // written under `backgroundStem` (see BackgroundStems).
    static QString slideLine(int index, const Slide& s, const QString& backgroundStem);

    // Every line, trailer included, without line ends.
    static QStringList lines(const Tour& tour);

    // The script as the export writes it: Windows-1252, each line ended by CR LF, any
    // character outside the code page written as '?'.
    static QByteArray bytes(const Tour& tour);

    // The description as one script string's content: every line break (CR LF, LF or CR)
    // becomes backslash-n, and the rest is escaped as ScriptString does, characters of
    // the code page kept, so that the string reads back as the author wrote it and
    // cannot break the page's script element.
    static QString descriptionLiteral(const QString& description);

    // The number of characters of an annotation's text as its editor shows it.
    static qint32 textLength(const QString& rtf);
};
