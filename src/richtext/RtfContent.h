#pragma once

#include <QList>

#include "richtext/RtfParagraph.h"

// Everything the parser read: the paragraphs and the document's default language.
struct RtfContent {
    int defaultLanguage = 0;  // `\deflang`; 0: none given
    QList<RtfParagraph> paragraphs;
};
