#include "richtext/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

#include "richtext/RtfCodePage.h"
#include "richtext/RtfLanguage.h"

namespace {

constexpr int kNoLanguage = 1024;  // what `\lang` calls text in no language

// The formatting RTF keeps of a run, as indexes into the font and colour tables.
struct RunState {
    int font = -1;  // none yet: the first run names its font and size, as rich-edit boxes do
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;  // 0: automatic
    int highlight = 0;
    int language = 0;
};

// The font table's word for the kind of font a format asks for.
QString fontKindWord(const QTextCharFormat& format) {
    // Without the property the hint reads as 0, which is SansSerif.
    if (!format.hasProperty(QTextFormat::FontStyleHint)) return QStringLiteral("\\fnil");
    switch (format.fontStyleHint()) {
        case QFont::Serif:
            return QStringLiteral("\\froman");
        case QFont::SansSerif:
            return QStringLiteral("\\fswiss");
        case QFont::TypeWriter:
        case QFont::Monospace:
            return QStringLiteral("\\fmodern");
        case QFont::Cursive:
            return QStringLiteral("\\fscript");
        case QFont::Decorative:
        case QFont::Fantasy:
            return QStringLiteral("\\fdecor");
        default:
            return QStringLiteral("\\fnil");
    }
}

// Characters no RTF run carries: controls other than the tab, paragraph breaks (blocks
// end with \par) and the object and frame markers of QTextDocument.
bool isDroppedChar(char16_t c) {
    if (c < 0x20) return c != u'\t';
    return c == 0x7F || c == 0x2029 || c == 0xFFFC || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE ||
           c == 0xFFFF;
}

class RtfBuilder {
  public:
    explicit RtfBuilder(const QTextDocument& doc) : m_doc(doc) {
        const QFont font = doc.defaultFont();
        m_defaultFamily = font.family().isEmpty() ? QStringLiteral("Arial") : font.family();
        m_defaultHalfPoints = font.pointSizeF() > 0 ? halfPointsOf(font.pointSizeF()) : 24;
        m_defaultLanguage = RtfLanguage::ofDocument(doc);
        // Text with no language of its own is in the document's, as it was read.
        m_current.language = languageOf(QTextCharFormat());
    }

    QString build() {
        collectTables();
        QString body;
        Qt::Alignment previous;
        bool firstBlock = true;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            const Qt::Alignment alignment = alignmentOf(block);
            if (firstBlock || alignment != previous) {
                word(body, u"\\pard");
                if (alignment == Qt::AlignHCenter) word(body, u"\\qc");
                if (alignment == Qt::AlignRight) word(body, u"\\qr");
                if (alignment == Qt::AlignJustify) word(body, u"\\qj");
            }
            firstBlock = false;
            previous = alignment;
            bool empty = true;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid()) continue;
                switchTo(body, stateOf(fragment.charFormat()));
                text(body, fragment.text());
                empty = false;
            }
            // An empty paragraph still keeps the font it will be typed in.
            if (empty) switchTo(body, stateOf(block.charFormat()));
            word(body, u"\\par");
            body.append(u"\r\n");
            m_needSpace = false;
        }

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");
        if (m_defaultLanguage) out.append(QStringLiteral("\\deflang%1").arg(m_defaultLanguage));
        out.append(u"{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            out.append(QStringLiteral("{\\f%1%2\\fcharset0 ").arg(i).arg(m_fontKinds.at(i)));
            m_needSpace = false;
            fontName(out, m_fonts.at(i));
            out.append(u";}");
        }
        out.append(u'}');
        if (!m_colors.isEmpty()) {
            out.append(u"{\\colortbl ;");
            for (const QColor& c : m_colors)
                out.append(QStringLiteral("\\red%1\\green%2\\blue%3;")
                               .arg(c.red())
                               .arg(c.green())
                               .arg(c.blue()));
            out.append(u'}');
        }
        out.append(u"\r\n\\viewkind4\\uc1");
        out.append(body);
        out.append(u'}');
        return out;
    }

  private:
    static int halfPointsOf(double points) {
        return std::clamp(int(std::lround(points * 2.0)), 2, 3276);
    }

    static Qt::Alignment alignmentOf(const QTextBlock& block) {
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignJustify) return Qt::AlignJustify;
        if (a & (Qt::AlignHCenter)) return Qt::AlignHCenter;
        if (a & Qt::AlignRight) return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    QString familyOf(const QTextCharFormat& format) const {
        const QStringList families = format.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? QString() : families.first().trimmed();
        return family.isEmpty() ? m_defaultFamily : family;
    }

    // Text without a language of its own or the document's is in none, which has a number
    // of its own so that the text can come back to it after a run in a language.
    int languageOf(const QTextCharFormat& format) const {
        if (const int language = RtfLanguage::of(format)) return language;
        return m_defaultLanguage ? m_defaultLanguage : kNoLanguage;
    }

    static QColor colorOf(const QBrush& brush) {
        return brush.style() == Qt::NoBrush ? QColor() : brush.color().toRgb();
    }

    // The font table names only the fonts the text uses, under the names it asked for, so
    // that a text read and written again keeps its table. It is never empty: a document
    // has at least one paragraph, and an empty one still has the font of its mark.
    void collectTables() {
        auto collect = [this](const QTextCharFormat& format) {
            const QString family = familyOf(format);
            if (!m_fonts.contains(family)) {
                m_fonts.append(family);
                m_fontKinds.append(fontKindWord(format));
            }
            for (const QColor& c : {colorOf(format.foreground()), colorOf(format.background())}) {
                if (c.isValid() && !m_colors.contains(opaque(c))) m_colors.append(opaque(c));
            }
        };
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            bool empty = true;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().isValid()) continue;
                collect(it.fragment().charFormat());
                empty = false;
            }
            if (empty) collect(block.charFormat());
        }
    }

    static QColor opaque(const QColor& c) { return QColor(c.red(), c.green(), c.blue()); }

    RunState stateOf(const QTextCharFormat& format) const {
        RunState state;
        state.font = int(m_fonts.indexOf(familyOf(format)));
        state.halfPoints =
            format.fontPointSize() > 0 ? halfPointsOf(format.fontPointSize()) : m_defaultHalfPoints;
        state.bold = format.fontWeight() >= QFont::DemiBold;
        state.italic = format.fontItalic();
        state.underline = format.underlineStyle() != QTextCharFormat::NoUnderline;
        state.strike = format.fontStrikeOut();
        const QColor fore = colorOf(format.foreground());
        const QColor back = colorOf(format.background());
        state.color = fore.isValid() ? int(m_colors.indexOf(opaque(fore))) + 1 : 0;
        state.highlight = back.isValid() ? int(m_colors.indexOf(opaque(back))) + 1 : 0;
        state.language = languageOf(format);
        return state;
    }

    void switchTo(QString& out, const RunState& s) {
        RunState& c = m_current;
        if (s.language != c.language) word(out, QStringLiteral("\\lang%1").arg(s.language));
        if (s.font != c.font) word(out, QStringLiteral("\\f%1").arg(s.font));
        if (s.halfPoints != c.halfPoints) word(out, QStringLiteral("\\fs%1").arg(s.halfPoints));
        if (s.bold != c.bold) word(out, s.bold ? u"\\b" : u"\\b0");
        if (s.italic != c.italic) word(out, s.italic ? u"\\i" : u"\\i0");
        if (s.underline != c.underline) word(out, s.underline ? u"\\ul" : u"\\ulnone");
        if (s.strike != c.strike) word(out, s.strike ? u"\\strike" : u"\\strike0");
        if (s.color != c.color) word(out, QStringLiteral("\\cf%1").arg(s.color));
        if (s.highlight != c.highlight) word(out, QStringLiteral("\\highlight%1").arg(s.highlight));
        c = s;
    }

    // A control word; plain text after it needs a delimiting space.
    void word(QString& out, QStringView w) {
        out.append(w);
        m_needSpace = true;
    }

    void literal(QString& out, QChar c) {
        if (m_needSpace) out.append(u' ');
        m_needSpace = false;
        out.append(c);
    }

    void symbol(QString& out, QStringView s) {
        out.append(s);
        m_needSpace = false;
    }

    void character(QString& out, char16_t c, bool inFontName) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            const QChar escaped[] = {u'\\', QChar(c)};
            symbol(out, QStringView(escaped, 2));
        } else if (inFontName && c == u';') {
            symbol(out, u"\\'3b");
        } else if (inFontName && (c == u'\t' || c == QChar::LineSeparator)) {
            // Font names take no tabs or breaks; readers would drop the control words.
            symbol(out, QStringLiteral("\\u%1?").arg(int(c)));
        } else if (c == u'\t') {
            word(out, u"\\tab");
        } else if (c == QChar::LineSeparator) {
            word(out, u"\\line");
        } else if (c == QChar::Nbsp) {
            symbol(out, u"\\~");
        } else if (c == QChar::SoftHyphen) {
            symbol(out, u"\\-");
        } else if (c == 0x2011) {  // non-breaking hyphen
            symbol(out, u"\\_");
        } else if (isDroppedChar(c)) {
        } else if (c < 0x80) {
            literal(out, QChar(c));
        } else if (const int ansi = RtfCodePage::toAnsi(c); ansi >= 0) {
            symbol(out, QStringLiteral("\\'%1").arg(ansi, 2, 16, QChar(u'0')));
        } else {
            // \uN takes a signed 16-bit number; the '?' is what \uc1 readers skip.
            symbol(out, QStringLiteral("\\u%1?").arg(int(static_cast<qint16>(c))));
        }
    }

    void text(QString& out, const QString& s) {
        for (QChar c : s) character(out, c.unicode(), false);
    }

    void fontName(QString& out, const QString& name) {
        for (QChar c : name) character(out, c.unicode(), true);
    }

    const QTextDocument& m_doc;
    QString m_defaultFamily;
    int m_defaultHalfPoints = 24;
    int m_defaultLanguage = 0;
    QStringList m_fonts;
    QStringList m_fontKinds;  // for each font, the kind its first text asks for
    QList<QColor> m_colors;
    RunState m_current;
    bool m_needSpace = false;
};

}  // namespace

QString RtfWriter::write(const QTextDocument& doc) {
    return RtfBuilder(doc).build();
}
