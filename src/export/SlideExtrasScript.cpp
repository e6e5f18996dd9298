#include "export/SlideExtrasScript.h"

#include <QHash>
#include <optional>

#include "export/ScriptString.h"
#include "export/SlidesScript.h"
#include "model/Tour.h"
#include "model/WebAddress.h"
#include "richtext/RtfReader.h"

namespace {

using Link = SlideExtras::Link;

// A link's name reads its target's first words, short enough to be heard at a glance.
constexpr int NameWords = 8;
constexpr int NameCharacters = 80;

QString literal(const QString& text) {
    return ScriptString::literal(text, ScriptString::Characters::Ascii);
}

QString number(int n) {
    return QString::number(n);
}

template <typename Annotation>
QString shownText(const Annotation& a) {
    return a.visible() ? RtfReader::plainText(a.rtfText()).simplified() : QString();
}

QString firstWords(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out = words.mid(0, NameWords).join(QLatin1Char(' '));
    bool cut = words.size() > NameWords;
    if (out.size() > NameCharacters) {
        qsizetype end = NameCharacters;
        if (out.at(end - 1).isHighSurrogate()) --end;
        out.truncate(end);
        cut = true;
    }
    return cut ? out + QChar(0x2026) : out;
}

// The exported slides' indexes in the slides script, by key.
using Indexes = QHash<QString, int>;

// Where a link goes, as its "to", its "slide" or "url" member (none for the next slide)
// and its name.
struct Destination {
    QString to;
    QString member;
    QString name;
};

// None when the link must not be written.
std::optional<Destination> destination(const Link& link, const Indexes& indexes,
                                       const std::vector<const Slide*>& slides) {
    const Destination next{QStringLiteral("next"), QString(), QStringLiteral("Vue suivante")};
    switch (link.target) {
        case Link::Target::Slide: {
            // A masked or deleted slide cannot be shown: the tour goes on instead.
            const auto found = indexes.constFind(link.slideKey);
            if (found == indexes.constEnd()) return next;
            const int index = *found;
            return Destination{
                QStringLiteral("slide"), QStringLiteral("\"slide\":") + number(index),
                SlideExtrasScript::slideLinkName(index + 1, *slides[std::size_t(index)])};
        }
        case Link::Target::Web: {
            if (!WebAddress::isAllowed(link.url)) return std::nullopt;
            const QString url = link.url.trimmed();
            return Destination{QStringLiteral("web"), QStringLiteral("\"url\":") + literal(url),
                               url};
        }
        case Link::Target::NextSlide:
            break;
    }
    return next;
}

std::optional<QString> linkObject(const Link& link, const QRect& slideArea, const Indexes& indexes,
                                  const std::vector<const Slide*>& slides) {
    const QRect area = link.area.normalized().intersected(slideArea);
    if (area.isEmpty()) return std::nullopt;
    const std::optional<Destination> to = destination(link, indexes, slides);
    if (!to) return std::nullopt;
    QStringList members{QStringLiteral("\"area\":[%1,%2,%3,%4]")
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height()),
                        QStringLiteral("\"to\":") + literal(to->to)};
    if (!to->member.isEmpty()) members << to->member;
    if (link.waitForClick) members << QStringLiteral("\"wait\":1");
    members << QStringLiteral("\"name\":") + literal(to->name);
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString extrasObject(const SlideExtras& extras, const QRect& slideArea, const Indexes& indexes,
                     const std::vector<const Slide*>& slides) {
    QStringList members;
    if (const auto& ms = extras.displayTime())
        members << QStringLiteral("\"time\":") + number(qBound(SlideExtras::MinDisplayTime, *ms,
                                                               SlideExtras::MaxDisplayTime));
    if (const auto& click = extras.click())
        members << QStringLiteral("\"click\":[%1,%2]").arg(click->at.x()).arg(click->at.y());
    QStringList links;
    for (const Link& link : extras.links())
        if (const auto object = linkObject(link, slideArea, indexes, slides)) links << *object;
    if (!links.isEmpty())
        members << QStringLiteral("\"links\":[") + links.join(QLatin1Char(',')) + QLatin1Char(']');
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

}  // namespace

QStringList SlideExtrasScript::lines(const Tour& tour) {
    const std::vector<const Slide*> slides = SlidesScript::exportedSlides(tour);
    Indexes indexes;
    for (std::size_t i = 0; i < slides.size(); ++i) indexes.insert(slides[i]->key(), int(i));
    const QRect slideArea(0, 0, tour.SizeX(), tour.SizeY());
    QStringList result{QStringLiteral("var slideExtras=[];")};
    for (std::size_t i = 0; i < slides.size(); ++i)
        result << QStringLiteral("slideExtras[%1]=").arg(i) +
                      extrasObject(slides[i]->extras(), slideArea, indexes, slides) +
                      QLatin1Char(';');
    return result;
}

QString SlideExtrasScript::slideLinkName(int number, const Slide& target) {
    QString words = firstWords(shownText(*target.myBalloon()));
    if (words.isEmpty()) words = firstWords(shownText(*target.myNote()));
    const QString name = QStringLiteral("Vue %1").arg(number);
    return words.isEmpty() ? name : name + QStringLiteral(" : ") + words;
}
