#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "export/SlideDrafts.h"
#include "export/SlideExtrasScript.h"
#include "export/SlideTextsScript.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using Link = SlideExtras::Link;
using Target = Link::Target;

using SlideDrafts::addSlide;
using SlideDrafts::showText;

void setLinks(TourBuilder& build, Slide* s, const QList<Link>& links) {
    SlideExtras extras = s->extras();
    extras.setLinks(links);
    build.slide(s).setExtras(extras);
}

// The object of exported slide `index`, read back as JSON: what a page's script sees.
QJsonObject entry(const QStringList& lines, int index) {
    const QString prefix = QStringLiteral("slideExtras[%1]=").arg(index);
    for (const QString& line : lines) {
        if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char(';'))) continue;
        const QString object = line.mid(prefix.size()).chopped(1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(object.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << object.toStdString();
        return doc.object();
    }
    ADD_FAILURE() << "no line for slide " << index;
    return {};
}

QJsonObject linkJson(const QJsonArray& area, const QString& to) {
    return QJsonObject{{"area", area}, {"to", to}};
}

// A tour of 320×200 slides "1", masked "2", "3" whose balloon names it, "4" with only a
// note; each case puts one link on slide 1.
class SlideExtrasLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        build.setSizeX(320);
        build.setSizeY(200);
        first = addSlide(build, "1");
        build.slide(addSlide(build, "2")).setMasked(true);
        third = addSlide(build, "3");
        showText(build.balloon(third), QStringLiteral("{\\rtf1\\ansi Ouvrez le {\\b menu}\\par "
                                                      "Fichier}"));
        showText(build.note(third), QStringLiteral("La note passe après la bulle"));
        Slide* fourth = addSlide(build, "4");
        showText(build.balloon(fourth), QStringLiteral("Bulle cachée"), false);
        showText(build.note(fourth), QStringLiteral("Seulement la note"));
    }

    // The links written for slide 1 when it holds `link`.
    QJsonValue written(const Link& link) {
        setLinks(build, first, {link});
        return entry(SlideExtrasScript::lines(build.tour()), 0).value("links");
    }

    TourBuilder build;
    Slide* first = nullptr;
    Slide* third = nullptr;
};

TEST_F(SlideExtrasLinkTest, EachKindOfTargetIsWrittenAsThePlayerFollowsIt) {
    const QJsonArray area{10, 20, 100, 30};
    struct Case {
        const char* what;
        Link link;
        QJsonObject expected;
    };
    const auto with = [](QJsonObject o, std::initializer_list<std::pair<QString, QJsonValue>> m) {
        for (const auto& [key, value] : m) o.insert(key, value);
        return o;
    };
    const QJsonObject next = with(linkJson(area, "next"), {{"name", "Vue suivante"}});
    const Case cases[] = {
        {"the next slide, waiting for its click",
         Link{QRect(10, 20, 100, 30), Target::NextSlide, {}, {}, true}, with(next, {{"wait", 1}})},
        {"an exported slide: its index and its balloon's first words",
         Link{QRect(10, 20, 100, 30), Target::Slide, "3", {}, false},
         with(linkJson(area, "slide"), {{"slide", 1}, {"name", "Vue 2 : Ouvrez le menu Fichier"}})},
        {"a slide whose balloon is hidden: its note's words",
         Link{QRect(10, 20, 100, 30), Target::Slide, "4", {}, true},
         with(linkJson(area, "slide"),
              {{"slide", 2}, {"wait", 1}, {"name", "Vue 3 : Seulement la note"}})},
        {"a slide without text: its number",
         Link{QRect(10, 20, 100, 30), Target::Slide, "1", {}, false},
         with(linkJson(area, "slide"), {{"slide", 0}, {"name", "Vue 1"}})},
        {"a masked slide: the next one instead",
         Link{QRect(10, 20, 100, 30), Target::Slide, "2", {}, false}, next},
        {"a deleted slide: the next one instead",
         Link{QRect(10, 20, 100, 30), Target::Slide, "99", {}, false}, next},
        {"a web address, named by itself",
         Link{QRect(10, 20, 100, 30), Target::Web, {}, " https://exemple.fr/a?b=1&c=d ", false},
         with(linkJson(area, "web"),
              {{"url", "https://exemple.fr/a?b=1&c=d"}, {"name", "https://exemple.fr/a?b=1&c=d"}})},
        {"a mail address",
         Link{QRect(10, 20, 100, 30), Target::Web, {}, "mailto:aide@exemple.fr", false},
         with(linkJson(area, "web"),
              {{"url", "mailto:aide@exemple.fr"}, {"name", "mailto:aide@exemple.fr"}})},
        {"an area across the slide's edge is cut to the slide",
         Link{QRect(300, 190, 50, 50), Target::NextSlide, {}, {}, false},
         with(next, {{"area", QJsonArray{300, 190, 20, 10}}})},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.link), QJsonArray{c.expected}) << c.what;
}

TEST_F(SlideExtrasLinkTest, NothingAVisitorCouldNotSafelyFollowIsWritten) {
    const QRect area(10, 20, 100, 30);
    const QStringList refused{"javascript:alert(1)",
                              "JavaScript:alert(1)",
                              "file:///etc/passwd",
                              "data:text/html,<script>alert(1)</script>",
                              "https://exemple.fr/\"</script><script>alert(1)</script>",
                              "http://",
                              ""};
    for (const QString& url : refused) {
        setLinks(build, first, {Link{area, Target::Web, {}, url, true}});
        const QStringList lines = SlideExtrasScript::lines(build.tour());
        EXPECT_FALSE(entry(lines, 0).contains("links")) << url.toStdString();
        if (!url.isEmpty()) {
            EXPECT_FALSE(lines.join('\n').contains(url, Qt::CaseInsensitive)) << url.toStdString();
        }
    }
    EXPECT_TRUE(
        written(Link{QRect(400, 300, 20, 20), Target::NextSlide, {}, {}, false}).isUndefined())
        << "an area off the slide";
    EXPECT_TRUE(written(Link{QRect(10, 10, 0, 20), Target::NextSlide, {}, {}, false}).isUndefined())
        << "an empty area";
}

TEST_F(SlideExtrasLinkTest, LongTargetTextsGiveTheirFirstWords) {
    const struct {
        QString balloon;
        QString name;
    } cases[] = {
        {"un deux trois quatre cinq six sept huit neuf dix",
         "Vue 2 : un deux trois quatre cinq six sept huit\u2026"},
        {QString(200, QLatin1Char('x')), "Vue 2 : " + QString(80, QLatin1Char('x')) + "\u2026"},
        // A character outside the BMP is never cut in half.
        {QString(79, QLatin1Char('x')) + QStringLiteral("\U0001F600y"),
         "Vue 2 : " + QString(79, QLatin1Char('x')) + "\u2026"},
    };
    for (const auto& c : cases) {
        showText(build.balloon(third), c.balloon);
        EXPECT_EQ(SlideExtrasScript::slideLinkName(2, *third), c.name) << c.balloon.toStdString();
    }
}

// The strings are ASCII script literals: a name or an address cannot end the script
// element or the string, and reads back as written.
TEST_F(SlideExtrasLinkTest, HostileNamesAndAddressesStayInsideTheirStrings) {
    const QString hostile = QStringLiteral("</script><script>x=\"1\"</script> 'été' \\ <!--");
    showText(build.balloon(third), hostile);
    const QString url = QStringLiteral("https://exemple.fr/l'%22%3C/script%3E?a=\u00e9");
    setLinks(build, first,
             {Link{QRect(0, 0, 10, 10), Target::Slide, "3", {}, false},
              Link{QRect(0, 0, 10, 10), Target::Web, {}, url, false}});
    const QStringList lines = SlideExtrasScript::lines(build.tour());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QLatin1String("</"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("<!--"))) << line.toStdString();
        for (const QChar c : line) EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F);
    }
    const QJsonArray links = entry(lines, 0).value("links").toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toObject().value("name").toString(), "Vue 2 : " + hostile);
    EXPECT_EQ(links[1].toObject().value("url").toString(), url);
}

// The block after the texts: a declaration, then one object per exported slide, even an
// empty one, so that slideExtras[i] always describes slides[i].
TEST(SlideTextsScriptBytes, EndWithTheExtrasOfEachExportedSlide) {
    TourBuilder build;
    build.setMyName(QStringLiteral("T"));
    build.setDescription(QString());
    Slide* first = addSlide(build, "1");
    SlideExtras extras;
    extras.setDisplayTime(3500);
    extras.setClick(SlideExtras::Click{QPoint(40, 50), SlideExtras::Button::Right});
    extras.setLinks({Link{QRect(10, 20, 100, 30), Target::NextSlide, {}, {}, true},
                     Link{QRect(1, 2, 3, 4), Target::Slide, "3", {}, false}});
    build.slide(first).setExtras(extras);
    Slide* masked = addSlide(build, "2");
    SlideExtras maskedExtras;
    maskedExtras.setDisplayTime(900);
    build.slide(masked).setExtras(maskedExtras);
    build.slide(masked).setMasked(true);
    addSlide(build, "3");
    Slide* last = addSlide(build, "4");
    SlideExtras tooLong;
    tooLong.setDisplayTime(10'000'000);
    build.slide(last).setExtras(tooLong);

    const QByteArray bytes = SlideTextsScript::bytes(build.tour());
    const QByteArray tail = bytes.mid(bytes.indexOf("tourDescription="));
    EXPECT_EQ(tail,
              "tourDescription=\"\";\r\n"
              "var slideExtras=[];\r\n"
              "slideExtras[0]={\"time\":3500,\"click\":[40,50],\"links\":["
              "{\"area\":[10,20,100,30],\"to\":\"next\",\"wait\":1,\"name\":\"Vue suivante\"},"
              "{\"area\":[1,2,3,4],\"to\":\"slide\",\"slide\":1,\"name\":\"Vue 2\"}]};\r\n"
              "slideExtras[1]={};\r\n"
              "slideExtras[2]={\"time\":600000};\r\n");
}

}  // namespace
