#include "export/SlideTextsScript.h"

#include "export/SlidesScript.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

namespace {

template <typename Annotation>
QString shownText(const Annotation& a) {
    return a.visible() ? RtfReader::plainText(a.rtfText()) : QString();
}

}  // namespace

QByteArray SlideTextsScript::bytes(const Tour& tour) {
    QByteArray out;
    int index = 0;
    for (const Slide* s : SlidesScript::exportedSlides(tour)) {
        const QString line =
            QStringLiteral("slideTexts[%1]=[%2,%3];\r\n")
                .arg(index++)
                .arg(literal(shownText(*s->myNote())), literal(shownText(*s->myBalloon())));
        out += line.toLatin1();
    }
    return out;
}

QString SlideTextsScript::literal(const QString& text) {
    QString out(QLatin1Char('"'));
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
            case u'"':
                out += QLatin1String("\\\"");
                break;
            case u'\\':
                out += QLatin1String("\\\\");
                break;
            case u'\n':
                out += QLatin1String("\\n");
                break;
            case u'\r':
                out += QLatin1String("\\r");
                break;
            case u'/':
                out += i > 0 && text[i - 1] == QLatin1Char('<') ? QLatin1String("\\/")
                                                                : QLatin1String("/");
                break;
            default:
                if (c >= 0x20 && c < 0x7F)
                    out += QChar(c);
                else
                    out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    out += QLatin1Char('"');
    return out;
}
