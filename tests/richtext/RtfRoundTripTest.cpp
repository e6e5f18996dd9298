#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

// What the program does with a balloon's text it is given: read it into the editor and
// write it back.
QString rewrite(const QString& rtf) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 9));
    RtfReader::read(rtf, &doc);
    return RtfWriter::write(doc);
}

// ---------------------------------------------------------------------------------------
// Languages: the document's default and each run's own.

struct LanguageCase {
    const char* name;
    const char* rtf;
    QStringList written;     // pieces the rewritten RTF holds
    QStringList notWritten;  // and pieces it must not hold
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(RtfLanguages, AreWrittenBackAsTheyWereRead) {
    const LanguageCase& c = GetParam();
    const QString rtf = rewrite(QString::fromLatin1(c.rtf));
    for (const QString& piece : c.written) EXPECT_TRUE(rtf.contains(piece)) << rtf.toStdString();
    for (const QString& piece : c.notWritten)
        EXPECT_FALSE(rtf.contains(piece)) << piece.toStdString() << " in " << rtf.toStdString();
    EXPECT_EQ(rewrite(rtf).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfLanguages,
    ::testing::Values(
        LanguageCase{
            "runs in other languages than the default",
            R"({\rtf1\ansi\deflang1036\pard\lang1036 Bonjour {\lang1033 hello} encore)"
            R"(\plain  fin\par})",
            {R"(\deflang1036{\fonttbl)", R"( Bonjour \lang1033 hello\lang1036  encore fin\par)"},
            {}},
        LanguageCase{"text in the default language names none",
                     R"({\rtf1\ansi\deflang1049\lang1049 a\par})",
                     {R"(\deflang1049)"},
                     {R"(\lang)"}},
        LanguageCase{"back to no language without a default",
                     R"({\rtf1\ansi a{\lang1033 b}c\par})",
                     {R"( a\lang1033 b\lang1024 c\par)"},
                     {R"(\deflang)"}},
        LanguageCase{"values that name no language",
                     R"({\rtf1\ansi\deflang70000\lang0 a\lang-5 b\par})",
                     {R"( ab\par)"},
                     {R"(\deflang)", R"(\lang)"}}));

}  // namespace
