#include <gtest/gtest.h>

#include "export/SlideTextsScript.h"
#include "model/TourBuilder.h"
#include "model/Tour.h"

namespace {

Slide* addSlide(Tour& tour, const QString& key) {
    Slide* s = build.addSlide(key);
    build.slide(s).Init();
    return s;
}

template <typename Annotation>
void showText(Annotation& a, const QString& text, bool visible = true) {
    a.setRtfText(text);
    a.setVisible(visible);
}

// One line per exported slide (hidden texts empty, masked slides left out), then the
// tour's name and description in ASCII, whatever the code page of the slides script lacks.
TEST(SlideTextsScriptBytes, HoldTheShownTextsThenTheTourNameAndDescription) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setMyName(QStringLiteral("Été « Ω » <b>"));
    build.setDescription(QStringLiteral("Ligne 1\r\nLigne 2\nfin\u2028"));
    Slide* first = addSlide(tour, "1");
    showText(*first->myNote(), QStringLiteral("Bonjour"));
    showText(*first->myBalloon(), QStringLiteral("caché"), false);
    Slide* masked = addSlide(tour, "2");
    showText(*masked->myNote(), QStringLiteral("masquée"));
    build.slide(masked).setMasked(true);
    Slide* last = addSlide(tour, "3");
    showText(*last->myBalloon(), QStringLiteral("{\\rtf1\\ansi Une {\\b bulle} \\'e0 lire}"));

    EXPECT_EQ(SlideTextsScript::bytes(tour),
              "slideTexts[0]=[\"Bonjour\",\"\"];\r\n"
              "slideTexts[1]=[\"\",\"Une bulle \\u00e0 lire\"];\r\n"
              "tourName=\"\\u00c9t\\u00e9 \\u00ab \\u03a9 \\u00bb \\u003cb>\";\r\n"
              "tourDescription=\"Ligne 1\\nLigne 2\\nfin\\u2028\";\r\n");
}

TEST(SlideTextsScriptBytes, AnEmptyTourStillNamesItself) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setMyName(QString());
    build.setDescription(QString());
    EXPECT_EQ(SlideTextsScript::bytes(tour), "tourName=\"\";\r\ntourDescription=\"\";\r\n");
}

}  // namespace
