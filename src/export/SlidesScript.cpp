#include "export/SlidesScript.h"

#include "export/BackgroundStems.h"
#include "export/ScriptString.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"
#include "storage/AnsiCodePage.h"

namespace {

// The script is encoded as a whole afterwards, so characters of the code page stay.
QString quoted(const QString& text) {
    return ScriptString::literal(text, ScriptString::Characters::Kept);
}

// Shown flag, text length and place of a note or a balloon; four zeros when hidden.
template <typename Annotation>
QStringList annotationFields(const Annotation& a) {
    if (!a.visible())
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    return {QStringLiteral("1"), QString::number(SlidesScript::textLength(a.rtfText())),
            QString::number(a.x()), QString::number(a.y())};
}

QStringList cursorFields(const Slide& s) {
    const Cursor* cursor = s.hasCursor() ? s.myCursor() : nullptr;
    if (!cursor || !cursor->visible()) return {QStringLiteral("0")};
    const qint64 x0 = qint64(cursor->x()) - cursor->xHot();
    const qint64 y0 = qint64(cursor->y()) - cursor->yHot();
    qint64 x1 = x0;
    qint64 y1 = y0;
    // The glide ends where the next slide's cursor stands, even when that slide is
    // masked or its cursor hidden; this slide's image glides, so its hot spot applies.
    const Slide* next = s.nextSlide();
    if (next && next->hasCursor() && next->myCursor()) {
        x1 = qint64(next->myCursor()->x()) - cursor->xHot();
        y1 = qint64(next->myCursor()->y()) - cursor->yHot();
    }
    return {cursor->cursorKey(), QString::number(x0), QString::number(y0), QString::number(x1),
            QString::number(y1)};
}

}  // namespace

std::vector<const Slide*> SlidesScript::exportedSlides(const Tour& tour) {
    std::vector<const Slide*> slides;
    for (const auto& entry : *tour.slides())
        if (!entry.value->Masked()) slides.push_back(entry.value.get());
    return slides;
}

QString SlidesScript::slideLine(int index, const Slide& s, const QString& backgroundStem) {
    QStringList fields{s.key(), backgroundStem};
    fields << cursorFields(s) << annotationFields(*s.myNote()) << annotationFields(*s.myBalloon());
    return QStringLiteral("slides[%1]=").arg(index) + quoted(fields.join(QLatin1Char(','))) +
           QLatin1Char(';');
}

QStringList SlidesScript::lines(const Tour& tour) {
    QStringList result;
    const std::vector<const Slide*> slides = exportedSlides(tour);
    const BackgroundStems stems(slides);
    for (std::size_t i = 0; i < slides.size(); ++i)
        result << slideLine(int(i), *slides[i], stems.of(*slides[i]));
    result << QStringLiteral("ctrMax=%1;").arg(qint64(slides.size()) - 1)
           << QStringLiteral("Description=\"") + descriptionLiteral(tour.description()) +
                  QStringLiteral("\";")
           << QStringLiteral("slideSizeX=%1").arg(tour.SizeX())
           << QStringLiteral("slideSizeY=%1").arg(tour.SizeY());
    return result;
}

QByteArray SlidesScript::bytes(const Tour& tour) {
    QByteArray out;
    for (const QString& line : lines(tour)) {
        out += AnsiCodePage::fromUnicode(line);
        out += "\r\n";
    }
    return out;
}

QString SlidesScript::descriptionLiteral(const QString& description) {
    return ScriptString::escaped(ScriptString::unixLineBreaks(description),
                                 ScriptString::Characters::Kept);
}

qint32 SlidesScript::textLength(const QString& rtf) {
    return qint32(RtfReader::plainText(rtf).size());
}
