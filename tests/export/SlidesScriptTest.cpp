#include <gtest/gtest.h>

#include <functional>

#include "export/SlidesScript.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

// A slide keyed `key` with the tour's defaults; everything hidden.
Slide* addSlide(TourBuilder& build, const QString& key) {
    Slide* s = build.addSlide(key);
    build.slide(s).Init();
    return s;
}

void giveCursor(TourBuilder& build, Slide* s, const QString& key, int x, int y, int xHot = 0,
                int yHot = 0, bool visible = true) {
    build.slide(s).setMyCursor(
        std::make_unique<Cursor>(Cursor::State{key, x, y, xHot, yHot, visible}));
    build.slide(s).setHasCursor(true);
}

struct ScriptCase {
    const char* name;
    std::function<void(TourBuilder&)> build;
    QStringList slideLines;  // the expected lines before the trailer
    int ctrMax;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class SlidesScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SlidesScriptTest, WritesOneLinePerShownSlideThenTheTrailer) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setDescription("Démo");
    GetParam().build(build);
    QStringList expected = GetParam().slideLines;
    expected << QStringLiteral("ctrMax=%1;").arg(GetParam().ctrMax)
             << QStringLiteral("Description=\"Démo\";") << "slideSizeX=640"
             << "slideSizeY=480";
    EXPECT_EQ(SlidesScript::lines(tour), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlidesScriptTest,
    ::testing::Values(
        ScriptCase{"the example line: colour background, cursor gliding, balloon",
                   [](TourBuilder& build) {
                       Slide* s = addSlide(build, "111");
                       giveCursor(build, s, "777", 10, 20);
                       build.balloon(s).setRtfText(QString(42, QLatin1Char('x')));
                       build.balloon(s).setX(300);
                       build.balloon(s).setY(80);
                       build.balloon(s).setVisible(true);
                       giveCursor(build, addSlide(build, "222"), "777", 110, 45);
                   },
                   {"slides[0]=\"111,111,777,10,20,110,45,0,0,0,0,1,42,300,80\";",
                    "slides[1]=\"222,222,777,110,45,110,45,0,0,0,0,0,0,0,0\";"},
                   1},
        ScriptCase{"a stored background and a note; the hot spot moves both ends",
                   [](TourBuilder& build) {
                       Slide* s = addSlide(build, "111");
                       build.slide(s).setBkImageRef("999");
                       giveCursor(build, s, "777", 10, 20, 3, 4);
                       build.note(s).setRtfText("{\\rtf1\\ansi Bonjour {\\b tout} le monde}");
                       build.note(s).setX(5);
                       build.note(s).setY(6);
                       build.note(s).setVisible(true);
                       giveCursor(build, addSlide(build, "222"), "888", 30, 50, 1, 1);
                   },
                   {"slides[0]=\"111,999,777,7,16,27,46,1,21,5,6,0,0,0,0\";",
                    "slides[1]=\"222,222,888,29,49,29,49,0,0,0,0,0,0,0,0\";"},
                   1},
        ScriptCase{"masked slides are left out and the rest renumbered",
                   [](TourBuilder& build) {
                       build.slide(addSlide(build, "1")).setMasked(true);
                       addSlide(build, "2");
                       build.slide(addSlide(build, "3")).setMasked(true);
                       addSlide(build, "4");
                   },
                   {"slides[0]=\"2,2,0,0,0,0,0,0,0,0,0\";", "slides[1]=\"4,4,0,0,0,0,0,0,0,0,0\";"},
                   1},
        ScriptCase{"every slide masked",
                   [](TourBuilder& build) {
                       build.slide(addSlide(build, "1")).setMasked(true);
                       build.slide(addSlide(build, "2")).setMasked(true);
                   },
                   {},
                   -1},
        ScriptCase{"the glide ends on a masked next slide's hidden cursor",
                   [](TourBuilder& build) {
                       giveCursor(build, addSlide(build, "1"), "7", 10, 10);
                       Slide* masked = addSlide(build, "2");
                       giveCursor(build, masked, "7", 200, 100, 0, 0, false);
                       build.slide(masked).setMasked(true);
                   },
                   {"slides[0]=\"1,1,7,10,10,200,100,0,0,0,0,0,0,0,0\";"},
                   0},
        ScriptCase{"a next slide without cursor: no glide",
                   [](TourBuilder& build) {
                       giveCursor(build, addSlide(build, "1"), "7", 10, 10);
                       addSlide(build, "2");
                   },
                   {"slides[0]=\"1,1,7,10,10,10,10,0,0,0,0,0,0,0,0\";",
                    "slides[1]=\"2,2,0,0,0,0,0,0,0,0,0\";"},
                   1},
        ScriptCase{"a hidden cursor gives the single 0",
                   [](TourBuilder& build) {
                       giveCursor(build, addSlide(build, "1"), "7", 10, 10, 0, 0, false);
                       giveCursor(build, addSlide(build, "2"), "7", 50, 50);
                   },
                   {"slides[0]=\"1,1,0,0,0,0,0,0,0,0,0\";",
                    "slides[1]=\"2,2,7,50,50,50,50,0,0,0,0,0,0,0,0\";"},
                   1},
        ScriptCase{
            "a slide's click, time and links stay out of its line",
            [](TourBuilder& build) {
                Slide* s = addSlide(build, "1");
                SlideExtras extras;
                extras.setClick(SlideExtras::Click{QPoint(40, 50)});
                extras.setDisplayTime(3000);
                extras.setLinks({SlideExtras::Link{
                    QRect(1, 2, 30, 40), SlideExtras::Link::Target::NextSlide, {}, {}, false}});
                build.slide(s).setExtras(extras);
            },
            {"slides[0]=\"1,1,0,0,0,0,0,0,0,0,0\";"},
            0},
        ScriptCase{"keys are escaped like any other string of the page",
                   [](TourBuilder& build) { addSlide(build, "</script>\"\\"); },
                   {"slides[0]=\"\\u003c/script>\\\"\\\\,\\u003c/script>\\\"\\\\,"
                    "0,0,0,0,0,0,0,0,0\";"},
                   0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SlidesScriptBytes, AreWindows1252LinesEndedByCrLf) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setSizeX(1280);
    build.setSizeY(800);
    build.setDescription(
        QStringLiteral("Première ligne\r\ndeuxième\nfin : 5 € — Ω \"cité\" C:\\x </script>"));
    addSlide(build, "1");
    const QByteArray expected =
        "slides[0]=\"1,1,0,0,0,0,0,0,0,0,0\";\r\n"
        "ctrMax=0;\r\n"
        "Description=\"Premi\xe8re ligne\\ndeuxi\xe8me\\nfin : 5 \x80 \x97 ? \\\"cit\xe9\\\" "
        "C:\\\\x \\u003c/script>\";\r\n"
        "slideSizeX=1280\r\n"
        "slideSizeY=800\r\n";
    EXPECT_EQ(SlidesScript::bytes(tour), expected);
}

}  // namespace
