#include "richtext/RtfLanguage.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>

namespace {

int languageIn(const QTextFormat& format, int property) {
    const int language = format.intProperty(property);
    return RtfLanguage::isValid(language) ? language : 0;
}

void setLanguageIn(QTextFormat& format, int property, int language) {
    if (RtfLanguage::isValid(language))
        format.setProperty(property, language);
    else
        format.clearProperty(property);
}

}  // namespace

int RtfLanguage::ofDocument(const QTextDocument& doc) {
    return languageIn(doc.rootFrame()->frameFormat(), DocumentProperty);
}

void RtfLanguage::setOfDocument(QTextDocument* doc, int language) {
    QTextFrameFormat format = doc->rootFrame()->frameFormat();
    setLanguageIn(format, DocumentProperty, language);
    doc->rootFrame()->setFrameFormat(format);
}

int RtfLanguage::of(const QTextCharFormat& format) {
    return languageIn(format, RunProperty);
}

void RtfLanguage::set(QTextCharFormat& format, int language) {
    setLanguageIn(format, RunProperty, language);
}
