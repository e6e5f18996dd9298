#include "export/SlideTextsScript.h"

#include "export/ScriptString.h"
#include "export/SlideExtrasScript.h"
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
    QString out;
    int index = 0;
    for (const Slide* s : SlidesScript::exportedSlides(tour))
        out += QStringLiteral("slideTexts[%1]=[%2,%3];\r\n")
                   .arg(index++)
                   .arg(literal(shownText(*s->myNote())), literal(shownText(*s->myBalloon())));
    out += QStringLiteral("tourName=%1;\r\n").arg(literal(tour.myName()));
    out += QStringLiteral("tourDescription=%1;\r\n")
               .arg(literal(ScriptString::unixLineBreaks(tour.description())));
    for (const QString& line : SlideExtrasScript::lines(tour)) out += line + QLatin1String("\r\n");
    return out.toLatin1();
}

QString SlideTextsScript::literal(const QString& text) {
    return ScriptString::literal(text, ScriptString::Characters::Ascii);
}
