#include "richtext/RtfReader.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "richtext/RtfLanguage.h"
#include "richtext/RtfParser.h"

void RtfReader::read(const QString& rtf, QTextDocument* doc) {
    if (!doc) return;
    const RtfContent content = RtfParser::parse(rtf);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    RtfLanguage::setOfDocument(doc, content.defaultLanguage);
    bool first = true;
    for (const RtfParagraph& paragraph : content.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(paragraph.alignment);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(paragraph.markFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, paragraph.markFormat);
        }
        for (const RtfParagraph::Run& run : paragraph.runs) cursor.insertText(run.text, run.format);
    }
    cursor.endEditBlock();
}

QString RtfReader::plainText(const QString& rtf) {
    QString text;
    bool first = true;
    for (const RtfParagraph& paragraph : RtfParser::parse(rtf).paragraphs) {
        if (!first) text.append(u'\n');
        first = false;
        for (const RtfParagraph::Run& run : paragraph.runs) text.append(run.text);
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    return text;
}
