#include <gtest/gtest.h>

#include "export/SlideDrafts.h"
#include "export/SlideTextsScript.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using SlideDrafts::addSlide;
using SlideDrafts::showText;

// One line per exported slide (hidden texts empty, masked slides left out), then the
// tour's name and description in ASCII, whatever the code page of the slides script lacks.
TEST(SlideTextsScriptBytes, HoldTheShownTextsThenTheTourNameAndDescription) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setMyName(QStringLiteral("Été « Ω » <b>"));
    build.setDescription(QStringLiteral("Ligne 1\r\nLigne 2\nfin\u2028"));
    Slide* first = addSlide(build, "1");
    showText(build.note(first), QStringLiteral("Bonjour"));
    showText(build.balloon(first), QStringLiteral("caché"), false);
    Slide* masked = addSlide(build, "2");
    showText(build.note(masked), QStringLiteral("masquée"));
    build.slide(masked).setMasked(true);
    Slide* last = addSlide(build, "3");
    showText(build.balloon(last), QStringLiteral("{\\rtf1\\ansi Une {\\b bulle} \\'e0 lire}"));

    EXPECT_EQ(SlideTextsScript::bytes(tour),
              "slideTexts[0]=[\"Bonjour\",\"\"];\r\n"
              "slideTexts[1]=[\"\",\"Une bulle \\u00e0 lire\"];\r\n"
              "tourName=\"\\u00c9t\\u00e9 \\u00ab \\u03a9 \\u00bb \\u003cb>\";\r\n"
              "tourDescription=\"Ligne 1\\nLigne 2\\nfin\\u2028\";\r\n"
              "var slideExtras=[];\r\n"
              "slideExtras[0]={};\r\n"
              "slideExtras[1]={};\r\n");
}

TEST(SlideTextsScriptBytes, AnEmptyTourStillNamesItself) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setMyName(QString());
    build.setDescription(QString());
    EXPECT_EQ(SlideTextsScript::bytes(tour),
              "tourName=\"\";\r\ntourDescription=\"\";\r\nvar slideExtras=[];\r\n");
}

}  // namespace
