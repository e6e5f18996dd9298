#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cctype>
#include <string>
#include <vector>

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

// The paragraphs' text joined by '\n', non-breaking spaces and hyphens as they are.
QString textOf(const QTextDocument& doc) {
    QStringList paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

QString readText(const QString& rtf) {
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    return textOf(doc);
}

// Which font every piece of text asks for, with the kind of font, paragraph by paragraph;
// an empty paragraph shows the font of its mark.
QString fontsOf(const QString& rtf) {
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    QStringList out;
    auto font = [](const QTextCharFormat& f) {
        return QStringLiteral("[%1/%2]")
            .arg(f.fontFamilies().toStringList().join(u','))
            .arg(f.hasProperty(QTextFormat::FontStyleHint) ? int(f.fontStyleHint()) : -1);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString paragraph = block.length() == 1 ? font(block.charFormat()) : QString();
        QString last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString current = font(it.fragment().charFormat());
            if (current != last) paragraph += current;
            last = current;
            paragraph += it.fragment().text();
        }
        out << paragraph;
    }
    return out.join(u" | ");
}

QString fontTableOf(const QString& rtf) {
    const QRegularExpressionMatch m =
        QRegularExpression(R"(\{\\fonttbl((?:\{[^{}]*\})*)\})").match(rtf);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString defaultLanguageOf(const QString& rtf) {
    return QRegularExpression(R"(\\deflang(\d+))").match(rtf).captured(1);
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

// ---------------------------------------------------------------------------------------
// Texts as rich-edit boxes write them, read and written back as an untouched balloon is.

struct RichEditCase {
    const char* name;
    const char* rtf;
    const char16_t* text;   // paragraphs joined by '\n'
    const char* fontTable;  // what the rewritten RTF's font table holds
};

void PrintTo(const RichEditCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfRichEditRoundTrip : public ::testing::TestWithParam<RichEditCase> {};

TEST_P(RtfRichEditRoundTrip, KeepsFontsLanguageAndTextAndIsStable) {
    const RichEditCase& c = GetParam();
    const QString source = QString::fromLatin1(c.rtf);
    const QString rtf = rewrite(source);
    SCOPED_TRACE(rtf.toStdString());

    EXPECT_EQ(fontTableOf(rtf).toStdString(), c.fontTable);
    EXPECT_EQ(fontsOf(rtf).toStdString(), fontsOf(source).toStdString());
    EXPECT_EQ(defaultLanguageOf(rtf), defaultLanguageOf(source));
    const std::string text = QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(readText(source).toStdString(), text);
    EXPECT_EQ(readText(rtf).toStdString(), text);
    EXPECT_EQ(rewrite(rtf).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfRichEditRoundTrip,
    ::testing::Values(
        RichEditCase{"balloon in MS Sans Serif",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\r\n"
                     "{\\*\\generator Riched20 5.50.99.2070;}"
                     "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs17 Cliquez sur \\b Fichier\\b0 "
                     ".\\par\r\n}\r\n",
                     u"Cliquez sur Fichier.", R"({\f0\fswiss\fcharset0 MS Sans Serif;})"},
        RichEditCase{
            "fonts that are not installed, one of them unused",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl"
            "{\\f0\\fswiss\\fcharset0 MS Sans Serif;}"
            "{\\f1\\fscript\\fprq2\\fcharset0 Comic Sans MS;}"
            "{\\f2\\fnil\\fcharset0 Zorglub Imaginaire;}"
            "{\\f3\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
            "\\viewkind4\\uc1\\pard\\lang1036\\f1\\fs20 Bonjour \\f2 le monde\\par\r\n"
            "\\f3\\fs24 Fin\\f1 .\\par\r\n}",
            u"Bonjour le monde\nFin.",
            R"({\f0\fscript\fcharset0 Comic Sans MS;}{\f1\fnil\fcharset0 Zorglub Imaginaire;})"
            R"({\f2\froman\fcharset0 Times New Roman;})"},
        RichEditCase{
            "bold, italic and underlined runs in colours",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
            "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20 Un \\b gras\\b0 , un \\i italique\\i0 , "
            "un \\ul soulign\\'e9\\ulnone , \\cf1 rouge\\cf2\\b\\i  vert\\cf0\\b0\\i0 .\\par\r\n}",
            u"Un gras, un italique, un soulign\u00E9, rouge vert.",
            R"({\f0\fswiss\fcharset0 Arial;})"},
        RichEditCase{"alignments",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\qc\\lang1036\\f0\\fs17 Centr\\'e9\\par\r\n"
                     "\\pard\\qr \\'c0 droite\\par\r\n\\pard Gauche\\par\r\n}",
                     u"Centr\u00E9\n\u00C0 droite\nGauche",
                     R"({\f0\fswiss\fcharset0 MS Sans Serif;})"},
        RichEditCase{"non-breaking spaces, hyphens and typographic characters",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs17 10\\~km\\~: "
                     "\\ldblquote Oui\\rdblquote\\emdash\\lquote non\\rquote\\endash\\bullet  "
                     "porte\\_fen\\'eatre, anti\\-constitution\\-nelle\\par\r\n}",
                     u"10\u00A0km\u00A0: \u201COui\u201D\u2014\u2018non\u2019\u2013\u2022 "
                     u"porte\u2011fen\u00EAtre, anti\u00ADconstitution\u00ADnelle",
                     R"({\f0\fswiss\fcharset0 MS Sans Serif;})"},
        RichEditCase{"unicode escapes",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs16 \\u945?\\u946? \\u8364? "
                     "\\u-10179?\\u-8704? {\\uc2\\u26085\\'93\\'fa}\\par\r\n}",
                     u"\u03B1\u03B2 \u20AC \U0001F600 \u65E5", R"({\f0\fnil\fcharset0 Tahoma;})"},
        RichEditCase{"code-page text in two charsets",
                     "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"
                     "{\\f0\\fswiss\\fcharset204{\\*\\fname Arial;}Arial CYR;}"
                     "{\\f1\\fnil\\fcharset0 Tahoma;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\f0\\fs20\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par\r\n"
                     "\\lang1036\\f1 caf\\'e9\\par\r\n}",
                     u"\u041F\u0440\u0438\u0432\u0435\u0442\ncaf\u00E9",
                     R"({\f0\fswiss\fcharset0 Arial CYR;}{\f1\fnil\fcharset0 Tahoma;})"},
        RichEditCase{"a font name outside ASCII",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fnil\\fcharset0 Police \\'e9trange;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs17 a\\par\r\n}",
                     u"a", R"({\f0\fnil\fcharset0 Police \'e9trange;})"},
        RichEditCase{"empty balloon keeps the font it will be typed in",
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
                     "{\\fonttbl{\\f0\\fscript\\fcharset0 Comic Sans MS;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20\\par\r\n}",
                     u"", R"({\f0\fscript\fcharset0 Comic Sans MS;})"}));

TEST(RtfRichEditRoundTrip, NamesTheEditorsFontForTextInAFontWithoutAName) {
    // \f0 must name a font; with no name in the table the text shows in the editor's.
    const QString rtf = rewrite(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil;}}\pard\f0\fs17 a\par})");
    EXPECT_EQ(fontTableOf(rtf), R"({\f0\fnil\fcharset0 DejaVu Sans;})");
    EXPECT_EQ(rewrite(rtf).toStdString(), rtf.toStdString());
}

// The sample files, whatever they hold, come back the same from a second round trip.
class RtfSampleRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RtfSampleRoundTrip, IsStableAndKeepsFontsAndLanguage) {
    QFile file(QStringLiteral(PELORAMA_TEST_DATA "/rtf/") + QString::fromStdString(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromLatin1(file.readAll());
    const QString rtf = rewrite(source);
    SCOPED_TRACE(rtf.toStdString());
    EXPECT_EQ(fontsOf(rtf).toStdString(), fontsOf(source).toStdString());
    EXPECT_EQ(defaultLanguageOf(rtf), defaultLanguageOf(source));
    EXPECT_EQ(readText(rtf).toStdString(), readText(source).toStdString());
    EXPECT_EQ(rewrite(rtf).toStdString(), rtf.toStdString());
}

std::vector<std::string> sampleFiles() {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QStringLiteral(PELORAMA_TEST_DATA "/rtf")).entryList({"*.rtf"}, QDir::Files))
        names.push_back(name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Files, RtfSampleRoundTrip, ::testing::ValuesIn(sampleFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
