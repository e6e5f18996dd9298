#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <functional>

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

// Every character with the formatting that shows: family and size (the document's
// default where the text has none), bold, italic, underline, strike and colours, one
// line per change; paragraphs with their alignment.
QString effectiveFormatting(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        out << QStringLiteral("paragraph align=%1")
                   .arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        QString last;
        auto describe = [&](const QTextCharFormat& f) {
            const QStringList families = f.fontFamilies().toStringList();
            return QStringLiteral("  %1 %2pt%3%4%5%6 fg=%7 bg=%8")
                .arg(families.isEmpty() ? doc.defaultFont().family() : families.first())
                .arg(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF())
                .arg(f.fontWeight() >= QFont::DemiBold ? " bold" : "")
                .arg(f.fontItalic() ? " italic" : "")
                .arg(f.fontUnderline() ? " underline" : "")
                .arg(f.fontStrikeOut() ? " strike" : "")
                .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                 : "auto")
                .arg(f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name()
                                                                 : "none");
        };
        if (block.length() == 1) out << describe(block.charFormat()) + " (empty)";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString format = describe(it.fragment().charFormat());
            if (format != last) out << format;
            last = format;
            out.last() += ": " + it.fragment().text();
        }
    }
    return out.join('\n');
}

using Builder = std::function<void(QTextCursor&)>;

QTextCharFormat fmt(const std::function<void(QTextCharFormat&)>& change) {
    QTextCharFormat f;
    change(f);
    return f;
}

void align(QTextCursor& c, Qt::Alignment a) {
    QTextBlockFormat b = c.blockFormat();
    b.setAlignment(a);
    c.setBlockFormat(b);
}

struct RoundTripCase {
    const char* name;
    Builder build;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, ReadingWhatWasWrittenGivesTheSameDocument) {
    QTextDocument original;
    original.setDefaultFont(QFont("DejaVu Sans", 9));
    QTextCursor cursor(&original);
    GetParam().build(cursor);

    const QString rtf = RtfWriter::write(original);
    QTextDocument read;
    read.setDefaultFont(QFont("Some Other Font", 15));  // nothing may come from here
    RtfReader::read(rtf, &read);

    EXPECT_EQ(effectiveFormatting(read).toStdString(), effectiveFormatting(original).toStdString())
        << rtf.toStdString();
    EXPECT_EQ(read.toPlainText(), original.toPlainText());
    read.setDefaultFont(original.defaultFont());
    EXPECT_EQ(RtfWriter::write(read).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"plain text", [](QTextCursor& c) { c.insertText("Cliquez ici."); }},
        RoundTripCase{"empty document", [](QTextCursor&) {}},
        RoundTripCase{"styles",
                      [](QTextCursor& c) {
                          c.insertText("a");
                          c.insertText("b", fmt([](auto& f) { f.setFontWeight(QFont::Bold); }));
                          c.insertText("i", fmt([](auto& f) { f.setFontItalic(true); }));
                          c.insertText("u", fmt([](auto& f) { f.setFontUnderline(true); }));
                          c.insertText("s", fmt([](auto& f) { f.setFontStrikeOut(true); }));
                          c.insertText("all", fmt([](auto& f) {
                                           f.setFontWeight(QFont::Bold);
                                           f.setFontItalic(true);
                                           f.setFontUnderline(true);
                                           f.setFontStrikeOut(true);
                                       }));
                          c.insertText("z");
                      }},
        RoundTripCase{"colours",
                      [](QTextCursor& c) {
                          c.insertText("red",
                                       fmt([](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
                          c.insertText("blue on yellow", fmt([](auto& f) {
                                           f.setForeground(QColor(0, 0, 255));
                                           f.setBackground(QColor(255, 255, 0));
                                       }));
                          c.insertText("red again", fmt([](auto& f) { f.setForeground(Qt::red); }));
                          c.insertText(" auto");
                      }},
        RoundTripCase{"families and sizes",
                      [](QTextCursor& c) {
                          c.insertText("Arial 8.5", fmt([](auto& f) {
                                           f.setFontFamilies({"Arial"});
                                           f.setFontPointSize(8.5);
                                       }));
                          c.insertText("Times 20", fmt([](auto& f) {
                                           f.setFontFamilies({"Times New Roman"});
                                           f.setFontPointSize(20);
                                       }));
                          c.insertText(" default");
                          c.insertText("Courier 72", fmt([](auto& f) {
                                           f.setFontFamilies({"Courier New"});
                                           f.setFontPointSize(72);
                                       }));
                      }},
        RoundTripCase{"odd font names",
                      [](QTextCursor& c) {
                          c.insertText("x", fmt([](auto& f) {
                                           f.setFontFamilies({"Fonte; {bizarre} \\ é Ж"});
                                       }));
                      }},
        RoundTripCase{"alignments",
                      [](QTextCursor& c) {
                          c.insertText("left");
                          c.insertBlock();
                          align(c, Qt::AlignHCenter);
                          c.insertText("centre");
                          c.insertBlock();
                          c.insertText("centre too");
                          c.insertBlock();
                          align(c, Qt::AlignRight);
                          c.insertText("right");
                          c.insertBlock();
                          align(c, Qt::AlignJustify);
                          c.insertText("justified");
                          c.insertBlock();
                          align(c, Qt::AlignLeft);
                          c.insertText("left again");
                      }},
        RoundTripCase{"line breaks, tabs and empty paragraphs",
                      [](QTextCursor& c) {
                          c.insertText(QString::fromUtf16(u"one\u2028two\tthree"));
                          c.insertBlock();
                          c.insertBlock();
                          c.insertText("after an empty one");
                          c.insertBlock();
                      }},
        RoundTripCase{"characters that need escapes",
                      [](QTextCursor& c) {
                          c.insertText(QString::fromUtf16(
                              u"\\{}é€…«» Привет αβγ 日本 \U0001F600 a\u00A0b ~?"));
                      }},
        RoundTripCase{"empty paragraph keeps its font",
                      [](QTextCursor& c) {
                          c.setBlockCharFormat(fmt([](auto& f) {
                              f.setFontFamilies({"Verdana"});
                              f.setFontPointSize(14);
                              f.setFontWeight(QFont::Bold);
                          }));
                      }},
        RoundTripCase{"a space in the default font", [](QTextCursor& c) {
                          c.insertText(" ", fmt([](auto& f) {
                                           f.setFontFamilies({"MS Sans Serif"});
                                           f.setFontPointSize(8.5);
                                       }));
                      }}));

// ---------------------------------------------------------------------------------------
// The form of what is written.

TEST(RtfWriter, WritesCompactRichEditRtf) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("MS Sans Serif", 9));
    QTextCursor c(&doc);
    c.insertText("Bonjour ");
    c.insertText("Monde", fmt([](auto& f) {
                     f.setFontWeight(QFont::Bold);
                     f.setForeground(QColor(255, 0, 0));
                 }));
    const QString rtf = RtfWriter::write(doc);
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
              "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs18 Bonjour \\b\\cf1 Monde\\par\r\n}");
}

TEST(RtfWriter, FontTableNamesTheRequestedFontsTheTextUsesAndNoOther) {
    // Neither font is installed: the names asked for must be written, not what Qt shows
    // in their place, and the document's default font, which no text uses, is left out.
    for (const char* family : {"Zorglub Imaginaire", "Comic Sans MS"})
        ASSERT_FALSE(QFontDatabase::hasFamily(family)) << family;
    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 9));
    QTextCursor c(&doc);
    c.insertText("a", fmt([](auto& f) { f.setFont(QFont("Zorglub Imaginaire", 10)); }));
    c.insertText("b", fmt([](auto& f) { f.setFontFamilies({"Comic Sans MS", "DejaVu Sans"}); }));
    c.insertText("c", fmt([](auto& f) { f.setFont(QFont("Zorglub Imaginaire", 10)); }));
    const QString rtf = RtfWriter::write(doc);
    EXPECT_TRUE(
        rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"
                       "{\\f0\\fnil\\fcharset0 Zorglub Imaginaire;}"
                       "{\\f1\\fnil\\fcharset0 Comic Sans MS;}}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\f0\\fs20 a\\f1\\fs18 b\\f0\\fs20 c")) << rtf.toStdString();
}

TEST(RtfWriter, WritesDefaultFontSizeAsTheNearestHalfPoint) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 8));
    QTextCursor(&doc).insertText("a", fmt([](auto& f) { f.setFontPointSize(8.3); }));
    EXPECT_TRUE(RtfWriter::write(doc).contains("\\fs17 a")) << RtfWriter::write(doc).toStdString();
}

struct EscapeCase {
    const char16_t* text;
    const char* written;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.written;
}

class RtfWriterEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RtfWriterEscapes, WritesSevenBitText) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QString::fromUtf16(GetParam().text));
    const QString rtf = RtfWriter::write(doc);
    EXPECT_TRUE(rtf.contains(QString::fromLatin1(GetParam().written))) << rtf.toStdString();
    for (QChar ch : rtf) ASSERT_LT(ch.unicode(), 0x80) << rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfWriterEscapes,
    ::testing::Values(EscapeCase{u"x\u00E9", R"( x\'e9\par)"},            // in 1252
                      EscapeCase{u"\u20AC\u2026", R"(\'80\'85)"},         // 1252's own upper half
                      EscapeCase{u"\u041F", R"(\u1055?)"},                // not in 1252
                      EscapeCase{u"\uF020", R"(\u-4064?)"},               // signed 16-bit
                      EscapeCase{u"\U0001F600", R"(\u-10179?\u-8704?)"},  // a surrogate pair
                      EscapeCase{u"\\{}", R"(\\\{\}\par)"}, EscapeCase{u"a\tb", R"( a\tab b\par)"},
                      EscapeCase{u"a\u2028b", R"( a\line b\par)"},
                      EscapeCase{u"a\u00A0b", R"( a\~b\par)"},
                      EscapeCase{u"a\u00ADb\u2011c", R"( a\-b\_c\par)"}));

TEST(RtfWriter, LeavesOutWhatRtfTextCannotHold) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QString("a") + QChar(0x01) + "b");
    c.insertImage(QImage(2, 2, QImage::Format_RGB32));  // U+FFFC in the text
    c.insertText("c");
    EXPECT_EQ(RtfReader::plainText(RtfWriter::write(doc)), "abc");
}

// ---------------------------------------------------------------------------------------
// An independent reader: unrtf turns our RTF into HTML, which Qt's HTML reader then loads.

QString unrtfHtml(const QString& rtf) {
    QTemporaryDir dir;
    QFile file(dir.filePath("in.rtf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf.toLatin1());
    file.close();
    QProcess unrtf;
    unrtf.start(QStandardPaths::findExecutable("unrtf"), {"--html", file.fileName()});
    EXPECT_TRUE(unrtf.waitForFinished(30000));
    return QString::fromUtf8(unrtf.readAllStandardOutput());
}

// Visible characters with their style, spaces collapsed: what both readers must agree on.
QString visibleStyle(const QTextDocument& doc, bool withFamily = true) {
    QString out;
    QString last;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString style = QStringLiteral("%1%2%3%4")
                                .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                                .arg(f.fontItalic() ? "i" : "")
                                .arg(f.fontUnderline() ? "u" : "")
                                .arg(f.fontStrikeOut() ? "s" : "");
            if (withFamily) style += " " + f.fontFamilies().toStringList().value(0);
            // unrtf writes the automatic colour as black.
            const QColor color = f.foreground().color();
            if (f.hasProperty(QTextFormat::ForegroundBrush) && color != Qt::black)
                style += " " + color.name();
            for (QChar ch : it.fragment().text()) {
                if (ch.isSpace()) {
                    if (!out.endsWith(' ')) out += ' ';
                    continue;
                }
                if (style != last) out += "[" + style + "]";
                last = style;
                out += ch;
            }
        }
        if (!out.endsWith(' ')) out += ' ';
    }
    return out.trimmed();
}

bool haveUnrtf() {
    return !QStandardPaths::findExecutable("unrtf").isEmpty();
}

TEST(RtfUnrtfCrossCheck, UnrtfReadsOurRtfWithTheSameTextAndFormatting) {
    if (!haveUnrtf()) GTEST_SKIP() << "unrtf is not installed";
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 10));
    QTextCursor c(&doc);
    c.insertText(QString::fromUtf16(u"Café déjà vu "));
    c.insertText("gras", fmt([](auto& f) { f.setFontWeight(QFont::Bold); }));
    c.insertText(" ");
    c.insertText(QString::fromUtf16(u"italique é"), fmt([](auto& f) { f.setFontItalic(true); }));
    c.insertText(" ");
    c.insertText(QString::fromUtf16(u"souligné"), fmt([](auto& f) { f.setFontUnderline(true); }));
    c.insertText(" ");
    c.insertText(QString::fromUtf16(u"barré"), fmt([](auto& f) { f.setFontStrikeOut(true); }));
    c.insertBlock();
    c.insertText("rouge", fmt([](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
    c.insertText(" Times", fmt([](auto& f) { f.setFontFamilies({"Times New Roman"}); }));
    c.insertText(QString::fromUtf16(u" €\u2028Привет 日本\ttab"));

    QTextDocument ours;
    RtfReader::read(RtfWriter::write(doc), &ours);
    QTextDocument theirs;
    theirs.setHtml(unrtfHtml(RtfWriter::write(doc)));
    EXPECT_EQ(visibleStyle(theirs).toStdString(), visibleStyle(ours).toStdString());
    EXPECT_TRUE(visibleStyle(ours).contains(QString::fromUtf16(u"[b Arial]gras")))
        << visibleStyle(ours).toStdString();
}

TEST(RtfUnrtfCrossCheck, UnrtfReadsTheSamplesAsWeDo) {
    if (!haveUnrtf()) GTEST_SKIP() << "unrtf is not installed";
    for (const char* name : {"wordpad-1252.rtf", "cyrillic-1251.rtf"}) {
        QFile file(QStringLiteral(PELORAMA_TEST_DATA "/rtf/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(file.readAll());
        QTextDocument ours;
        RtfReader::read(rtf, &ours);
        QTextDocument theirs;
        theirs.setHtml(unrtfHtml(rtf));
        // unrtf loses the font of text it centres and breaks lines around alignment changes:
        // those are its faults, so fonts and spaces are left out here.
        auto visible = [](const QTextDocument& doc) {
            return visibleStyle(doc, false).remove(' ').toStdString();
        };
        EXPECT_EQ(visible(theirs), visible(ours)) << name;
    }
}

}  // namespace
