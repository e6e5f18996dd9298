#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextFormat>

// One paragraph as the parser read it: its alignment, the character format of its
// paragraph mark (what an empty paragraph is typed in) and its runs of equally formatted
// text. Run texts hold no paragraph breaks; a line break is U+2028.
struct RtfParagraph {
    struct Run {
        QString text;
        QTextCharFormat format;
    };

    Qt::Alignment alignment = Qt::AlignLeft;
    QTextCharFormat markFormat;
    QList<Run> runs;
};
