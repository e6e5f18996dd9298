#include <gtest/gtest.h>

#include "export/SlideTextsScript.h"
#include "export/SlidesScript.h"

namespace {

// A text of the author and what each script makes of it: the ASCII literal of the texts
// block (quotes included) and the content of the slides script's Description string,
// which keeps the code page's characters and turns every line break into \n.
struct EscapeCase {
    const char* name;
    QString text;
    QString textsLiteral;
    QString descriptionContent;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptStringTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ScriptStringTest, EscapesWhatCouldBreakThePageScript) {
    EXPECT_EQ(SlideTextsScript::literal(GetParam().text), GetParam().textsLiteral);
    EXPECT_EQ(SlidesScript::descriptionLiteral(GetParam().text), GetParam().descriptionContent);
}

// Nothing a page's HTML parser acts on inside a script element is left, whatever the text.
TEST_P(ScriptStringTest, LeavesNoMarkupOrLineTerminator) {
    for (const QString& written : {SlideTextsScript::literal(GetParam().text),
                                   SlidesScript::descriptionLiteral(GetParam().text)}) {
        EXPECT_FALSE(written.contains(QLatin1Char('<'))) << written.toStdString();
        for (const char16_t c : {u'\r', u'\n', u'\u2028', u'\u2029'})
            EXPECT_FALSE(written.contains(QChar(c))) << written.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptStringTest,
    ::testing::Values(
        EscapeCase{"plain text", "Bonjour", R"("Bonjour")", "Bonjour"},
        EscapeCase{"empty", "", R"("")", ""},
        EscapeCase{"double quotes and backslashes", R"(Dit "oui" C:\x\)",
                   R"("Dit \"oui\" C:\\x\\")", R"(Dit \"oui\" C:\\x\\)"},
        EscapeCase{"single quotes, slashes and > stay", "l'a/b>c", R"("l'a/b>c")", "l'a/b>c"},
        EscapeCase{"a closing script tag", "</script><script>window.__pwn=1</script>",
                   R"("\u003c/script>\u003cscript>window.__pwn=1\u003c/script>")",
                   R"(\u003c/script>\u003cscript>window.__pwn=1\u003c/script>)"},
        EscapeCase{"a comment opening before a script tag", "<!--<script>",
                   R"("\u003c!--\u003cscript>")", R"(\u003c!--\u003cscript>)"},
        EscapeCase{"upper-case and spaced tags", "</SCRIPT ><!-- x",
                   R"("\u003c/SCRIPT >\u003c!-- x")", R"(\u003c/SCRIPT >\u003c!-- x)"},
        EscapeCase{"line breaks of every kind", "a\r\nb\nc\rd", R"("a\r\nb\nc\rd")",
                   R"(a\nb\nc\nd)"},
        EscapeCase{"Unicode line and paragraph separators", QString::fromUtf16(u"a\u2028b\u2029c"),
                   R"("a\u2028b\u2029c")", R"(a\u2028b\u2029c)"},
        EscapeCase{"accents, euro and Greek", QStringLiteral("à 5 € Ω"),
                   R"("\u00e0 5 \u20ac \u03a9")", QStringLiteral("à 5 € Ω")},
        EscapeCase{"a character outside the basic plane", QStringLiteral("\U0001F600"),
                   R"("\ud83d\ude00")", QStringLiteral("\U0001F600")},
        EscapeCase{"a tab and DEL", QStringLiteral("a\tb\x7f"), R"("a\u0009b\u007f")",
                   QStringLiteral("a\tb\x7f")}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
