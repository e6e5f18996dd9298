#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>
#include <functional>

#include "richtext/PastedText.h"
#include "richtext/RtfLanguage.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

// A piece of a web page as browsers put it on the clipboard: a picture, a link, a list,
// a table, a highlighted word and sizes in pixels among the formats a balloon keeps.
const char* const WebPage = R"(<html><body><!--StartFragment-->
<p style="text-align:center"><span style="font-family:'DejaVu Serif', serif; font-size:16px">Titre</span>
<img src="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="></p>
<p>Un <b>mot</b> <i>penché</i> <u>souligné</u> <span style="color:#ff0000">rouge</span>
<span style="background-color:#ffff00">surligné</span> <a href="https://example.org/">lien</a></p>
<ul><li>point</li></ul>
<table><tr><td>case</td><td>voisine</td></tr></table>
<p><img src="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="></p>
<!--EndFragment--></body></html>)";

QTextCharFormat formatOf(const QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat();
}

// Pastes into an empty document, as an editor does.
QTextDocument* pasted(const QMimeData& data, QTextDocument& doc) {
    QTextCursor cursor(&doc);
    EXPECT_TRUE(PastedText::insert(data, cursor));
    return &doc;
}

TEST(PastedTextTest, AWebPageKeepsItsTextAndTheFormatsABalloonStores) {
    QMimeData data;
    data.setHtml(QString::fromUtf8(WebPage));
    data.setText(QStringLiteral("ignored when there is HTML"));
    QTextDocument doc;
    pasted(data, doc);

    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        paragraphs << b.text().trimmed();
        EXPECT_EQ(b.textList(), nullptr) << "lists become paragraphs";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_FALSE(f.isImageFormat());
            EXPECT_FALSE(f.isAnchor());
            EXPECT_FALSE(f.hasProperty(QTextFormat::BackgroundBrush)) << b.text().toStdString();
        }
    }
    EXPECT_TRUE(doc.rootFrame()->childFrames().isEmpty()) << "no table";
    EXPECT_FALSE(doc.toPlainText().contains(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(paragraphs.join(u'|').toStdString(),
              "Titre|Un mot penché souligné rouge surligné lien|point|case|voisine");

    const QTextCharFormat title = formatOf(doc, QStringLiteral("Titre"));
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 12.0) << "16 pixels";
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatOf(doc, QStringLiteral("mot")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("penché")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("souligné")).fontUnderline());
    EXPECT_EQ(formatOf(doc, QStringLiteral("rouge")).foreground().color(), QColor(Qt::red));

    // Nothing is left that the stored RTF would lose.
    QTextDocument reread;
    RtfReader::read(RtfWriter::write(doc), &reread);
    EXPECT_EQ(reread.toPlainText(), doc.toPlainText());
    EXPECT_EQ(RtfWriter::write(reread), RtfWriter::write(doc));
}

TEST(PastedTextTest, TextCopiedFromAnEditorComesBackWithAllItsFormats) {
    QTextDocument source;
    RtfLanguage::setOfDocument(&source, 1036);
    QTextCursor write(&source);
    QTextCharFormat courier;
    courier.setFontFamilies({QStringLiteral("Courier New")});
    courier.setFontStyleHint(QFont::TypeWriter);
    courier.setFontPointSize(14);
    courier.setFontStrikeOut(true);
    courier.setBackground(QColor(0, 255, 0));
    RtfLanguage::set(courier, 1031);
    write.insertText(QStringLiteral("avant "));
    write.insertText(QStringLiteral("copié"), courier);
    write.insertText(QStringLiteral(" après"));

    QTextCursor selection = source.find(QStringLiteral("copié"));
    QMimeData data;
    PastedText::addRtf(data, selection);
    ASSERT_TRUE(data.hasFormat(QString::fromLatin1(PastedText::RtfMimeType)));
    data.setHtml(QStringLiteral("<b>not this</b>"));

    QTextDocument target;
    pasted(data, target);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("copié"));
    const QTextCharFormat f = formatOf(target, QStringLiteral("copié"));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(f.fontStyleHint(), QFont::TypeWriter);
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 14.0);
    EXPECT_TRUE(f.fontStrikeOut());
    EXPECT_EQ(f.background().color(), QColor(0, 255, 0));
    EXPECT_EQ(RtfLanguage::of(f), 1031);
}

TEST(PastedTextTest, PlainTextTakesTheFormatAtTheCaretAndItsLineEnds) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setCharFormat(bold);
    QMimeData data;
    data.setText(QStringLiteral("un\r\ndeux\rtrois\nquatre"));
    ASSERT_TRUE(PastedText::insert(data, cursor));
    EXPECT_EQ(doc.blockCount(), 4) << "one paragraph a line, whatever its end";
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("un\ndeux\ntrois\nquatre"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("deux")).fontWeight(), QFont::Bold);
}

TEST(PastedTextTest, OnlyTextCanBePasted) {
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        bool text;
    };
    const Case cases[] = {
        {"plain text", [](QMimeData& d) { d.setText(QStringLiteral("a")); }, true},
        {"empty text", [](QMimeData& d) { d.setText(QString()); }, false},
        {"html", [](QMimeData& d) { d.setHtml(QStringLiteral("<p>a</p>")); }, true},
        {"rtf",
         [](QMimeData& d) { d.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 a}")); },
         true},
        {"picture",
         [](QMimeData& d) {
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             d.setImageData(image);
         },
         false},
        {"files from a file manager",
         [](QMimeData& d) {
             d.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/capture.png"))});
             d.setText(QStringLiteral("/tmp/capture.png"));
         },
         false},
        {"a link from a browser",
         [](QMimeData& d) {
             d.setUrls({QUrl(QStringLiteral("https://example.org/"))});
             d.setText(QStringLiteral("https://example.org/"));
         },
         true},
    };
    for (const Case& c : cases) {
        QMimeData data;
        c.fill(data);
        EXPECT_EQ(PastedText::canPaste(data), c.text) << c.name;
        QTextDocument doc;
        QTextCursor cursor(&doc);
        EXPECT_EQ(PastedText::insert(data, cursor), c.text) << c.name;
        EXPECT_EQ(doc.isEmpty(), !c.text) << c.name;
    }
}

}  // namespace
