#include "richtext/PastedText.h"

#include <QMimeData>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

#include "richtext/RtfLanguage.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

const QStringList& rtfTypes() {
    static const QStringList types{QString::fromLatin1(PastedText::RtfMimeType),
                                   QStringLiteral("application/rtf")};
    return types;
}

QString rtfOf(const QMimeData& data) {
    for (const QString& type : rtfTypes())
        if (data.hasFormat(type)) return QString::fromLatin1(data.data(type));
    return {};
}

bool onlyFiles(const QMimeData& data) {
    if (!data.hasUrls()) return false;
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// Sizes given in pixels (web pages) become points on a 96-dpi screen.
constexpr double PointsPerPixel = 0.75;

QTextCharFormat keptChars(const QTextCharFormat& from) {
    QTextCharFormat kept;
    const QStringList families = from.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        kept.setFontFamilies({families.first()});
    if (from.hasProperty(QTextFormat::FontPointSize) && from.fontPointSize() > 0)
        kept.setFontPointSize(from.fontPointSize());
    else if (from.hasProperty(QTextFormat::FontPixelSize) &&
             from.intProperty(QTextFormat::FontPixelSize) > 0)
        kept.setFontPointSize(from.intProperty(QTextFormat::FontPixelSize) * PointsPerPixel);
    if (from.hasProperty(QTextFormat::FontWeight))
        kept.setFontWeight(from.fontWeight() > QFont::Medium ? QFont::Bold : QFont::Normal);
    if (from.hasProperty(QTextFormat::FontItalic)) kept.setFontItalic(from.fontItalic());
    if (from.hasProperty(QTextFormat::TextUnderlineStyle) ||
        from.hasProperty(QTextFormat::FontUnderline))
        kept.setFontUnderline(from.fontUnderline());
    if (from.hasProperty(QTextFormat::FontStrikeOut)) kept.setFontStrikeOut(from.fontStrikeOut());
    if (from.hasProperty(QTextFormat::ForegroundBrush) && from.foreground().style() != Qt::NoBrush)
        kept.setForeground(from.foreground().color());
    if (const int language = RtfLanguage::of(from)) RtfLanguage::set(kept, language);
    return kept;
}

QTextBlockFormat keptParagraph(const QTextBlockFormat& from) {
    QTextBlockFormat kept;
    if (from.hasProperty(QTextFormat::BlockAlignment))
        kept.setAlignment(from.alignment() & Qt::AlignHorizontal_Mask);
    return kept;
}

}  // namespace

bool PastedText::canPaste(const QMimeData& data) {
    if (onlyFiles(data)) return false;
    return !rtfOf(data).isEmpty() || data.hasHtml() || (data.hasText() && !data.text().isEmpty());
}

QTextDocumentFragment PastedText::keptOf(const QTextDocument& doc) {
    // Empty paragraphs around the text come from the page's layout (the end of a table,
    // a picture alone in its paragraph), not from the text copied.
    QTextBlock begin = doc.begin();
    while (begin.isValid() && begin.text().trimmed().isEmpty()) begin = begin.next();
    QTextBlock last = doc.lastBlock();
    while (last.isValid() && last.blockNumber() > begin.blockNumber() &&
           QString(last.text()).remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty())
        last = last.previous();

    QTextDocument kept;
    QTextCursor out(&kept);
    bool first = true;
    // Every paragraph in document order, table cells and list items included: they
    // become plain paragraphs.
    for (QTextBlock block = begin; block.isValid() && block.blockNumber() <= last.blockNumber();
         block = block.next()) {
        QString text;
        QList<std::pair<QString, QTextCharFormat>> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Pictures and other embedded objects stand as one replacement character.
            if (fragment.charFormat().isImageFormat() || fragment.charFormat().objectType() != 0)
                continue;
            QString run = fragment.text();
            run.remove(QChar::ObjectReplacementCharacter);
            if (!run.isEmpty()) runs.append({run, keptChars(fragment.charFormat())});
        }
        // A paragraph that held only a picture goes with it.
        if (runs.isEmpty() && !block.text().isEmpty()) continue;
        if (first)
            out.setBlockFormat(keptParagraph(block.blockFormat()));
        else
            out.insertBlock(keptParagraph(block.blockFormat()), keptChars(block.charFormat()));
        first = false;
        for (const auto& [run, format] : runs) out.insertText(run, format);
    }
    return QTextDocumentFragment(&kept);
}

bool PastedText::insert(const QMimeData& data, QTextCursor& cursor) {
    if (!canPaste(data)) return false;
    if (const QString rtf = rtfOf(data); !rtf.isEmpty()) {
        // The reader makes only what the writer keeps.
        QTextDocument read;
        RtfReader::read(rtf, &read);
        if (read.isEmpty()) return false;
        cursor.insertFragment(QTextDocumentFragment(&read));
        return true;
    }
    if (data.hasHtml()) {
        QTextDocument html;
        QTextCursor(&html).insertFragment(QTextDocumentFragment::fromHtml(data.html()));
        const QTextDocumentFragment kept = keptOf(html);
        if (kept.isEmpty()) return false;
        cursor.insertFragment(kept);
        return true;
    }
    QString text = data.text();
    // The cursor makes a paragraph of each \r as of each \n.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.isEmpty()) return false;
    cursor.insertText(text);
    return true;
}

void PastedText::addRtf(QMimeData& data, const QTextCursor& selection) {
    if (!selection.hasSelection() || !selection.document()) return;
    QTextDocument copied;
    copied.setDefaultFont(selection.document()->defaultFont());
    RtfLanguage::setOfDocument(&copied, RtfLanguage::ofDocument(*selection.document()));
    QTextCursor(&copied).insertFragment(selection.selection());
    data.setData(QString::fromLatin1(RtfMimeType), RtfWriter::write(copied).toLatin1());
}
