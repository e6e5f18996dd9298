#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "richtext/RtfParser.h"
#include "richtext/RtfReader.h"

namespace {

// The document as "[attrs]text" fragments, paragraphs joined by " | ", a paragraph's
// alignment first as [c], [r] or [j]. Attributes: b, i, u, s, the text colour as #rrggbb
// and the highlight as bg#rrggbb; a plain fragment after a formatted one shows "[]".
QString describe(const QTextDocument& doc) {
    QStringList paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString out;
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter) out += "[c]";
        if (a & Qt::AlignRight) out += "[r]";
        if (a & Qt::AlignJustify) out += "[j]";
        bool formatted = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList attrs;
            if (f.fontWeight() >= QFont::DemiBold) attrs << "b";
            if (f.fontItalic()) attrs << "i";
            if (f.fontUnderline()) attrs << "u";
            if (f.fontStrikeOut()) attrs << "s";
            if (f.hasProperty(QTextFormat::ForegroundBrush)) attrs << f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                attrs << "bg" + f.background().color().name();
            if (!attrs.isEmpty() || formatted) out += "[" + attrs.join(",") + "]";
            formatted = !attrs.isEmpty();
            out += it.fragment().text();
        }
        paragraphs << out;
    }
    return paragraphs.join(" | ");
}

QTextCharFormat formatAt(const QTextDocument& doc, const QString& text) {
    const QTextCursor found = doc.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside = found;
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat();
}

QString familyAt(const QTextDocument& doc, const QString& text) {
    return formatAt(doc, text).fontFamilies().toStringList().value(0);
}

QString readPlain(const QString& rtf) {
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    return doc.toPlainText();
}

QString readDescribed(const QString& rtf) {
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    return describe(doc);
}

QString dataFile(const QString& name) {
    QFile file(QStringLiteral(PELORAMA_TEST_DATA "/rtf/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

struct Case {
    const char* name;
    const char* rtf;
    const char16_t* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// ---------------------------------------------------------------------------------------
// Character and paragraph formatting.

class RtfReaderFormatting : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderFormatting, GivesTheFormattedText) {
    EXPECT_EQ(readDescribed(QString::fromLatin1(GetParam().rtf)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfReaderFormatting,
    ::testing::Values(
        Case{"toggles", R"({\rtf1 a\b b\b0 c\i d\i0 e\ul f\ulnone g\strike h\strike0 i})",
             u"a[b]b[]c[i]d[]e[u]f[]g[s]h[]i"},
        Case{"toggle parameters", R"({\rtf1 \b1 a\b0 b\ul1 c\ul0 d\i2 e})", u"[b]a[]b[u]c[]d[i]e"},
        Case{"underline kinds", R"({\rtf1 \uldb a\ulnone b\ulwave c\ulnone})", u"[u]a[]b[u]c"},
        Case{"group scope", R"({\rtf1 a{\b\i b{\ul c}d}e})", u"a[b,i]b[b,i,u]c[b,i]d[]e"},
        Case{"plain resets", R"({\rtf1\b\i\ul\strike a\plain b})", u"[b,i,u,s]a[]b"},
        Case{"colours",
             R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}a\cf1 b\cf2 c\cf0 d})",
             u"a[#ff0000]b[#0000ff]c[]d"},
        Case{"highlight",
             R"({\rtf1{\colortbl ;\red255\green255\blue0;}a\highlight1 b\highlight0 c})",
             u"a[bg#ffff00]b[]c"},
        Case{"colour index out of range",
             R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf7 a\cf-1 b})", u"ab"},
        Case{"automatic entry", R"({\rtf1{\colortbl\red9\green9\blue9;;}\cf1 a})", u"a"},
        Case{"alignment", R"({\rtf1\qc a\par\pard b\par\qr c\par\qj d\par\ql e})",
             u"[c]a | b | [r]c | [j]d | e"},
        Case{"alignment of the whole paragraph is the one at its end",
             R"({\rtf1 a\qc b\par c\par\pard d})", u"[c]ab | [c]c | d"},
        Case{"last par ends the last paragraph", R"({\rtf1 a\par})", u"a"},
        Case{"empty paragraphs", R"({\rtf1 a\par\par b\par\par})", u"a |  | b | "},
        Case{"no par at all", R"({\rtf1 a})", u"a"}, Case{"empty document", R"({\rtf1})", u""},
        Case{"line break and tab", R"({\rtf1 a\line b\tab c})", u"a\u2028b\tc"},
        Case{"escaped symbols", R"({\rtf1 \\\{\}\~\_\-\:\|})", u"\\{}\u00A0\u2011\u00AD"},
        Case{"named characters",
             R"({\rtf1 \lquote\rquote\ldblquote\rdblquote\emdash\endash\bullet})",
             u"\u2018\u2019\u201C\u201D\u2014\u2013\u2022"},
        Case{"line ends mean nothing", "{\\rtf1 a\r\nb\\par\r\nc}", u"ab | c"},
        Case{"backslash before a line end is a par", "{\\rtf1 a\\\nb}", u"a | b"},
        Case{"delimiting space is not text", R"({\rtf1\b  a})", u"[b] a"},
        Case{"ignored words", R"({\rtf1\viewkind4\lang1036\deflang1036\sa200\nowidctlpar a})",
             u"a"}));

TEST(RtfReader, TakesFontsAndSizesFromTheFontTable) {
    QTextDocument doc;
    RtfReader::read(
        QStringLiteral(R"({\rtf1\ansi\deff1{\fonttbl{\f0\froman Times New Roman;})"
                       R"({\f1\fnil\fcharset0 Arial;}}\fs17 a\f0\fs30 b\plain c\f9 d})"),
        &doc);
    EXPECT_EQ(familyAt(doc, "a"), "Arial");  // \deff
    EXPECT_EQ(formatAt(doc, "a").fontPointSize(), 8.5);
    EXPECT_EQ(familyAt(doc, "b"), "Times New Roman");
    EXPECT_EQ(formatAt(doc, "b").fontPointSize(), 15.0);
    EXPECT_EQ(familyAt(doc, "c"), "Arial");  // \plain: default font, 12 pt
    EXPECT_EQ(formatAt(doc, "c").fontPointSize(), 12.0);
    EXPECT_EQ(familyAt(doc, "d"), "");  // no such font: none rather than a wrong one
}

TEST(RtfReader, ReadsEveryFontTableLayout) {
    const struct {
        const char* name;
        const char* table;
    } tables[] = {
        {"groups", R"({\f0\fswiss Arial;}{\f1\fmodern Courier New;})"},
        {"no groups", R"(\f0\fswiss Arial;\f1\fmodern Courier New;)"},
        {"no semicolons", R"({\f0\fswiss Arial}{\f1\fmodern Courier New})"},
        {"panose, alternates and file names",
         R"({\f0\fswiss{\*\panose 020b0604020202020204}{\*\falt Helvetica}Arial;})"
         R"({\f1\fmodern\fprq1{\*\fname Courier;}Courier New;})"},
    };
    for (const auto& t : tables) {
        QTextDocument doc;
        RtfReader::read(QStringLiteral(R"({\rtf1{\fonttbl %1}\f0 a\f1 b})").arg(t.table), &doc);
        EXPECT_EQ(familyAt(doc, "a"), "Arial") << t.name;
        EXPECT_EQ(familyAt(doc, "b"), "Courier New") << t.name;
    }
}

TEST(RtfReader, ClampsFontSizes) {
    QTextDocument doc;
    RtfReader::read(QStringLiteral(R"({\rtf1\fs99999999999999 a\fs1 b\fs0 c\fs-8 d})"), &doc);
    EXPECT_EQ(formatAt(doc, "a").fontPointSize(), 1638.0);
    EXPECT_EQ(formatAt(doc, "b").fontPointSize(), 1.0);
    EXPECT_EQ(formatAt(doc, "c").fontPointSize(), 12.0);
    EXPECT_EQ(formatAt(doc, "d").fontPointSize(), 12.0);
}

TEST(RtfReader, KeepsTheFontOfAnEmptyParagraph) {
    // What an empty balloon text holds: no character, but the font to type in.
    QTextDocument doc;
    RtfReader::read(QStringLiteral(R"({\rtf1{\fonttbl{\f0\fnil Verdana;}}\pard\f0\fs20\b\par})"),
                    &doc);
    EXPECT_EQ(doc.blockCount(), 1);
    EXPECT_TRUE(doc.toPlainText().isEmpty());
    const QTextCharFormat mark = doc.begin().charFormat();
    EXPECT_EQ(mark.fontFamilies().toStringList(), QStringList{"Verdana"});
    EXPECT_EQ(mark.fontPointSize(), 10.0);
    EXPECT_EQ(mark.fontWeight(), QFont::Bold);
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld) {
    QTextDocument doc;
    doc.setPlainText("old\nlines\nhere");
    QTextCursor(&doc).mergeBlockFormat([] {
        QTextBlockFormat f;
        f.setAlignment(Qt::AlignRight);
        return f;
    }());
    RtfReader::read(QStringLiteral(R"({\rtf1 new})"), &doc);
    EXPECT_EQ(describe(doc), "new");
    RtfReader::read(QStringLiteral("{\\rtf1 x}"), nullptr);  // no document: nothing to do
}

// ---------------------------------------------------------------------------------------
// Code pages.

struct CodePageCase {
    const char* name;
    const char* rtf;
    const char16_t* expected;
};

void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfReaderCodePages : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(RtfReaderCodePages, DecodesHexEscapes) {
    EXPECT_EQ(readPlain(QString::fromLatin1(GetParam().rtf)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfReaderCodePages,
    ::testing::Values(
        CodePageCase{"1250", R"({\rtf1\ansi\ansicpg1250 \'8a\'e8})", u"Šč"},
        CodePageCase{"1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0})", u"Пр"},
        CodePageCase{"1252", R"({\rtf1\ansi\ansicpg1252 \'e9\'80\'85})", u"é€…"},
        CodePageCase{"1253", R"({\rtf1\ansi\ansicpg1253 \'e1\'e2})", u"αβ"},
        CodePageCase{"1254", R"({\rtf1\ansi\ansicpg1254 \'f0\'fe})", u"ğş"},
        CodePageCase{"1257", R"({\rtf1\ansi\ansicpg1257 \'e0\'e8})", u"ąč"},
        CodePageCase{"upper-case hex", R"({\rtf1\ansi\ansicpg1251 \'CF\'F0})", u"Пр"},
        CodePageCase{"1252 without ansicpg", R"({\rtf1\ansi \'e9})", u"é"},
        CodePageCase{"unknown page reads as 1252", R"({\rtf1\ansi\ansicpg99999 \'e9})", u"é"},
        CodePageCase{"undefined byte", R"({\rtf1\ansi\ansicpg1253 \'aa})", u"\uFFFD"},
        CodePageCase{"font charset over the document's page",
                     R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 Arial CYR;}}\f0\'cf})",
                     u"П"},
        CodePageCase{"ANSI charset in a Cyrillic document",
                     R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Tahoma;}}\f0\'e9})", u"é"},
        CodePageCase{"default charset follows the document",
                     R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset1 Arial;}}\f0\'cf})", u"П"},
        CodePageCase{"font code page",
                     R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1253 Arial;}}\f0\'e1})", u"α"},
        CodePageCase{"default font's charset",
                     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset161 Arial;}}\'e1})", u"α"}));

TEST(RtfReader, DecodesFontNamesInTheirCharset) {
    QTextDocument doc;
    RtfReader::read(QString::fromLatin1(
                        R"({\rtf1\ansi{\fonttbl{\f0\fcharset204 \'c0\'f0\'e8\'e0\'eb;}}\f0 a})"),
                    &doc);
    EXPECT_EQ(familyAt(doc, "a"), QString::fromUtf16(u"Ариал"));
}

TEST(RtfReader, DecodesDoubleBytePages) {
    if (!QStringDecoder("Shift_JIS").isValid()) GTEST_SKIP() << "no Shift_JIS converter";
    EXPECT_EQ(readPlain(QString::fromLatin1(
                  R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Gothic;}}\f0\'93\'fa\'96\'7b.})")),
              QString::fromUtf16(u"日本."));
}

// ---------------------------------------------------------------------------------------
// \uN and the fallback characters \ucN says follow it.

class RtfReaderUnicode : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderUnicode, ReadsUnicodeEscapes) {
    EXPECT_EQ(readPlain(QString::fromLatin1(GetParam().rtf)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfReaderUnicode,
    ::testing::Values(
        Case{"one fallback by default", R"({\rtf1 \u1055?\u1088?x})", u"Прx"},
        Case{"negative means the upper half", R"({\rtf1 \u-4064?})", u"\uF020"},
        Case{"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"},
        Case{"hex escape as fallback", R"({\rtf1 \u233\'e9x})", u"éx"},
        Case{"uc2 skips two escapes", R"({\rtf1\uc2\u26085\'93\'fa\u26412\'96\'7b})", u"日本"},
        Case{"uc2 skips two letters", R"({\rtf1\uc2\u26085 ab c})", u"日 c"},
        Case{"uc0 skips nothing", R"({\rtf1\uc0\u233 x})", u"éx"},
        Case{"space after the number is a delimiter", R"({\rtf1 \u233 ?x})", u"éx"},
        Case{"a control word counts as one", R"({\rtf1\uc2\u233\b\i x})", u"éx"},
        Case{"group end stops the skipping", R"({\rtf1{\uc3\u233 a}bc})", u"ébc"},
        Case{"group start stops the skipping", R"({\rtf1\uc3\u233{b}c})", u"ébc"},
        Case{"uc belongs to its group", R"({\rtf1{\uc0 x}\u233?y})", u"xéy"},
        Case{"out of range: nothing, fallback still skipped", R"({\rtf1 \u70000?x})", u"x"},
        Case{"lone surrogates become replacement characters", R"({\rtf1 \u-10179?x\u-8704?})",
             u"\uFFFDx\uFFFD"},
        Case{"huge uc skips to the end of its group", R"({\rtf1{\uc2147483647\u233 abc}def})",
             u"édef"}));

// ---------------------------------------------------------------------------------------
// Destinations the reader passes over.

class RtfReaderDestinations : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderDestinations, PassesOverWhatIsNotText) {
    EXPECT_EQ(readPlain(QString::fromLatin1(GetParam().rtf)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfReaderDestinations,
    ::testing::Values(
        Case{"starred unknown", R"({\rtf1 a{\*\foo b{\c d}e}f})", u"af"},
        Case{"generator", R"({\rtf1{\*\generator Riched20 10.0.19041;}a})", u"a"},
        Case{"info", R"({\rtf1{\info{\title T}{\author A}{\creatim\yr2001}}a})", u"a"},
        Case{"stylesheet", R"({\rtf1{\stylesheet{\s0 Normal;}{\s1 Heading;}}a})", u"a"},
        Case{"picture", R"({\rtf1 a{\pict\wmetafile8\picw10 0102030405ff}b})", u"ab"},
        Case{"picture with binary data", "{\\rtf1 a{\\pict\\bin6 {}\\x\\}}b}", u"ab"},
        Case{"binary data outside any destination", "{\\rtf1 a\\bin3 }}}b}", u"ab"},
        Case{"header and footer", R"({\rtf1{\header H}{\footer F}a})", u"a"},
        Case{"field shows its result",
             R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt lien}} !})", u"lien !"},
        Case{"list text", R"({\rtf1{\pntext\f0 \'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}a})", u"a"},
        Case{"unknown unstarred words keep their text", R"({\rtf1{\unknownword a}})", u"a"},
        Case{"colour and font tables are not text",
             R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}a})", u"a"}));

// ---------------------------------------------------------------------------------------
// Hostile input: no crash, no unbounded work, the text that could be read.

struct HostileCase {
    std::string name;
    QString rtf;
    QString expected;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfReaderHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(RtfReaderHostile, YieldsTheTextItCouldRead) {
    const HostileCase& c = GetParam();
    EXPECT_EQ(readPlain(c.rtf), c.expected);
    EXPECT_EQ(RtfReader::plainText(c.rtf), c.expected);
}

QString repeated(const char* s, int n) {
    return QString::fromLatin1(s).repeated(n);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfReaderHostile,
    ::testing::Values(
        HostileCase{"unclosed groups", "{\\rtf1 abc{\\b def", "abcdef"},
        HostileCase{"extra closing braces end the document", "{\\rtf1 abc}}}def", "abc"},
        HostileCase{"nesting within the cap",
                    "{\\rtf1 " + repeated("{", 150) + "x" + repeated("}", 150) + "y}", "xy"},
        HostileCase{"nesting beyond the cap is passed over",
                    "{\\rtf1 a" + repeated("{", 100000) + "x" + repeated("}", 100000) + "y}", "ay"},
        HostileCase{"a million open braces", "{\\rtf1 a" + repeated("{", 1000000), "a"},
        HostileCase{"huge parameters",
                    "{\\rtf1\\cf2147483648\\f-99999999999999999\\highlight99999999999 a"
                    "\\ansicpg-2147483648\\deff2147483647\\uc-7 b}",
                    "ab"},
        HostileCase{"huge unicode value", "{\\rtf1 \\u99999999999999999999 ?b}", "b"},
        HostileCase{"huge binary length", "{\\rtf1 a\\bin999999999999 xyz}", "a"},
        HostileCase{"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
        HostileCase{"endless control word",
                    "{\\rtf1 " + repeated("\\", 1) + repeated("a", 100000) + " b}", "b"},
        HostileCase{"endless parameter", "{\\rtf1 \\fs" + repeated("9", 100000) + " b}", "b"},
        HostileCase{"truncated hex escape", "{\\rtf1 a\\'4", "a4"},
        HostileCase{"hex escape without digits", "{\\rtf1 a\\'zz}", "azz"},
        HostileCase{"backslash at the end", "{\\rtf1 a\\", "a"},
        HostileCase{"controls and frame markers are not text",
                    QString("{\\rtf1 a") + QChar(1) + QChar(0) + "b\\u64976?\\u65532?\\u8233?c}",
                    "abc"},
        HostileCase{"text before the document's group", "  \r\n{\\rtf1 a}", "a"},
        HostileCase{"font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial;}a", ""},
        HostileCase{"colour table with junk", "{\\rtf1{\\colortbl ;\\red999\\green-5 x;;;}\\cf1 a}",
                    "a"}));

TEST(RtfReader, SurvivesEveryPrefixOfARealDocument) {
    // Truncation at any point, as a damaged file gives, still reads a prefix of the text.
    const QString rtf = dataFile("wordpad-1252.rtf");
    const QString full = RtfReader::plainText(rtf);
    for (qsizetype n = qsizetype(strlen("{\\rtf")); n <= rtf.size(); ++n) {
        // Cut inside an escape, its last character may still show as text.
        const QString text = readPlain(rtf.left(n));
        ASSERT_TRUE(full.startsWith(text.chopped(std::min<qsizetype>(1, text.size()))))
            << n << ": " << text.toStdString();
    }
}

TEST(RtfReader, DepthCapStopsAtTheDocumentedDepth) {
    // The outer group is one level; everything up to the cap is still read.
    const int inner = RtfParser::MaxDepth - 1;
    EXPECT_EQ(
        RtfReader::plainText("{\\rtf1 " + repeated("{", inner) + "x" + repeated("}", inner) + "}"),
        "x");
    EXPECT_EQ(RtfReader::plainText("{\\rtf1 " + repeated("{", inner + 1) + "x" +
                                   repeated("}", inner + 1) + "}"),
              "");
}

// ---------------------------------------------------------------------------------------
// Text that is not RTF, as a property bag or an old tour may hold.

TEST(RtfReader, ReadsOtherTextAsPlainText) {
    const struct {
        QString input;
        QString described;
    } cases[] = {
        {"", ""},
        {"Bonjour", "Bonjour"},
        {"Bonjour\r\nmonde\nici\rlà", "Bonjour | monde | ici | là"},
        {"fin\r\n", "fin | "},
        {"{\\rt pas du RTF}", "{\\rt pas du RTF}"},
        {"a\tb\x01"
         "c",
         "a\tbc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDescribed(c.input), c.described) << c.input.toStdString();
        QTextDocument doc;
        RtfReader::read(c.input, &doc);
        EXPECT_EQ(RtfReader::plainText(c.input), doc.toPlainText()) << c.input.toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Hand-written samples of what rich-edit boxes and WordPad write.

struct SampleCase {
    const char* file;
    const char16_t* text;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.file;
}

class RtfReaderSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(RtfReaderSamples, ReadTheirText) {
    const QString rtf = dataFile(GetParam().file);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(RtfReader::plainText(rtf), doc.toPlainText());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RtfReaderSamples,
    ::testing::Values(
        SampleCase{"wordpad-1252.rtf",
                   u"Cliquez sur Fichier, puis sur Enregistrer.\n"
                   u"Attention : le fichier était déjà ouvert…\n"
                   u"«Guillemets»\t€ 5"},
        SampleCase{"cyrillic-1251.rtf", u"Привет, мир!\ncafé"},
        SampleCase{"unicode-escapes.rtf",
                   u"Grec : αβγ αβγ ; euro €\nsourire \U0001F600\nJaponais : 日本, – fin"},
        SampleCase{"generator-skipped.rtf", u"Avant après.\nImage passée, lien lu."},
        SampleCase{"richedit-uninstalled-fonts.rtf",
                   u"Cliquez ici pour ouvrir le fichier.\n"  // as plain text, \~ is a space
                   u"Le menu \u201CFichier\u201D\n"
                   u"Optional\u00ADhyphen, non\u2011breaking"}));

TEST(RtfReaderSamples, KeepTheirFormatting) {
    QTextDocument wordpad;
    RtfReader::read(dataFile("wordpad-1252.rtf"), &wordpad);
    EXPECT_EQ(describe(wordpad),
              QString::fromUtf16(u"Cliquez sur [b]Fichier[], puis sur [i]Enregistrer[]. | "
                                 u"[c][u,#ff0000]Attention[] : le fichier était déjà ouvert… | "
                                 u"[r]«Guillemets»\t€ 5"));
    EXPECT_EQ(familyAt(wordpad, "Cliquez"), "Arial");
    EXPECT_EQ(formatAt(wordpad, "Cliquez").fontPointSize(), 10.0);
    EXPECT_EQ(familyAt(wordpad, "Guillemets"), "Times New Roman");
    EXPECT_EQ(formatAt(wordpad, "Guillemets").fontPointSize(), 12.0);

    QTextDocument cyrillic;
    RtfReader::read(dataFile("cyrillic-1251.rtf"), &cyrillic);
    EXPECT_EQ(describe(cyrillic), QString::fromUtf16(u"Привет, [b]мир[]! | café"));
    EXPECT_EQ(familyAt(cyrillic, QString::fromUtf16(u"Привет")), "Arial CYR");
    EXPECT_EQ(familyAt(cyrillic, "caf"), "Tahoma");

    QTextDocument generator;
    RtfReader::read(dataFile("generator-skipped.rtf"), &generator);
    EXPECT_EQ(familyAt(generator, "Avant"), "MS Sans Serif");
    EXPECT_EQ(formatAt(generator, "Avant").fontPointSize(), 8.5);
}

}  // namespace
