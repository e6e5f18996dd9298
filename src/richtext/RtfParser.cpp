#include "richtext/RtfParser.h"

#include <QFont>
#include <algorithm>
#include <iterator>
#include <utility>

#include "richtext/RtfCodePage.h"
#include "richtext/RtfLanguage.h"

namespace {

enum class Word {
    Ansi,
    AnsiCpg,
    Bin,
    Blue,
    Bold,
    Bullet,
    Cell,
    CharBackground,
    Color,
    ColorTable,
    CodePage,
    DefaultFont,
    DefaultLanguage,
    EmDash,
    EmSpace,
    EnDash,
    EnSpace,
    Font,
    FontCharset,
    FontDecorative,
    FontModern,
    FontRoman,
    FontScript,
    FontSwiss,
    FontSize,
    FontTable,
    Green,
    Highlight,
    Italic,
    Language,
    LeftDoubleQuote,
    LeftQuote,
    Line,
    Mac,
    Page,
    Par,
    Pard,
    Pc,
    Pca,
    Plain,
    AlignCenter,
    AlignJustify,
    AlignLeft,
    AlignRight,
    Red,
    RightDoubleQuote,
    RightQuote,
    Row,
    Sect,
    SkipDestination,
    Strike,
    Tab,
    Underline,
    UnderlineNone,
    Unicode,
    UnicodeSkip,
};

struct WordEntry {
    std::u16string_view name;
    Word word;
};

// Sorted by name for binary search. Words not listed (\viewkind, \sa, \nowidctlpar...)
// change nothing we keep.
constexpr WordEntry kWords[] = {
    {u"ansi", Word::Ansi},
    {u"ansicpg", Word::AnsiCpg},
    {u"author", Word::SkipDestination},
    {u"b", Word::Bold},
    {u"bin", Word::Bin},
    {u"bkmkend", Word::SkipDestination},
    {u"bkmkstart", Word::SkipDestination},
    {u"blue", Word::Blue},
    {u"bullet", Word::Bullet},
    {u"buptim", Word::SkipDestination},
    {u"cb", Word::CharBackground},
    {u"cell", Word::Cell},
    {u"cf", Word::Color},
    {u"colorschememapping", Word::SkipDestination},
    {u"colortbl", Word::ColorTable},
    {u"comment", Word::SkipDestination},
    {u"cpg", Word::CodePage},
    {u"creatim", Word::SkipDestination},
    {u"datastore", Word::SkipDestination},
    {u"deff", Word::DefaultFont},
    {u"deflang", Word::DefaultLanguage},
    {u"doccomm", Word::SkipDestination},
    {u"emdash", Word::EmDash},
    {u"emspace", Word::EmSpace},
    {u"endash", Word::EnDash},
    {u"enspace", Word::EnSpace},
    {u"f", Word::Font},
    {u"fcharset", Word::FontCharset},
    {u"fdecor", Word::FontDecorative},
    {u"filetbl", Word::SkipDestination},
    {u"fldinst", Word::SkipDestination},
    {u"fmodern", Word::FontModern},
    {u"fontemb", Word::SkipDestination},
    {u"fontfile", Word::SkipDestination},
    {u"fonttbl", Word::FontTable},
    {u"footer", Word::SkipDestination},
    {u"footerf", Word::SkipDestination},
    {u"footerl", Word::SkipDestination},
    {u"footerr", Word::SkipDestination},
    {u"footnote", Word::SkipDestination},
    {u"froman", Word::FontRoman},
    {u"fs", Word::FontSize},
    {u"fscript", Word::FontScript},
    {u"fswiss", Word::FontSwiss},
    {u"ftncn", Word::SkipDestination},
    {u"ftnsep", Word::SkipDestination},
    {u"ftnsepc", Word::SkipDestination},
    {u"generator", Word::SkipDestination},
    {u"green", Word::Green},
    {u"header", Word::SkipDestination},
    {u"headerf", Word::SkipDestination},
    {u"headerl", Word::SkipDestination},
    {u"headerr", Word::SkipDestination},
    {u"highlight", Word::Highlight},
    {u"i", Word::Italic},
    {u"info", Word::SkipDestination},
    {u"keywords", Word::SkipDestination},
    {u"lang", Word::Language},
    {u"latentstyles", Word::SkipDestination},
    {u"ldblquote", Word::LeftDoubleQuote},
    {u"line", Word::Line},
    {u"listoverridetable", Word::SkipDestination},
    {u"listtable", Word::SkipDestination},
    {u"listtext", Word::SkipDestination},
    {u"lquote", Word::LeftQuote},
    {u"mac", Word::Mac},
    {u"nonshppict", Word::SkipDestination},
    {u"object", Word::SkipDestination},
    {u"operator", Word::SkipDestination},
    {u"page", Word::Page},
    {u"par", Word::Par},
    {u"pard", Word::Pard},
    {u"pc", Word::Pc},
    {u"pca", Word::Pca},
    {u"pict", Word::SkipDestination},
    {u"plain", Word::Plain},
    {u"pn", Word::SkipDestination},
    {u"pntext", Word::SkipDestination},
    {u"printim", Word::SkipDestination},
    {u"private", Word::SkipDestination},
    {u"qc", Word::AlignCenter},
    {u"qd", Word::AlignJustify},
    {u"qj", Word::AlignJustify},
    {u"ql", Word::AlignLeft},
    {u"qr", Word::AlignRight},
    {u"rdblquote", Word::RightDoubleQuote},
    {u"red", Word::Red},
    {u"revtbl", Word::SkipDestination},
    {u"revtim", Word::SkipDestination},
    {u"row", Word::Row},
    {u"rquote", Word::RightQuote},
    {u"rsidtbl", Word::SkipDestination},
    {u"rxe", Word::SkipDestination},
    {u"sect", Word::Sect},
    {u"shp", Word::SkipDestination},
    {u"shpinst", Word::SkipDestination},
    {u"strike", Word::Strike},
    {u"striked", Word::Strike},
    {u"stylesheet", Word::SkipDestination},
    {u"subject", Word::SkipDestination},
    {u"tab", Word::Tab},
    {u"tc", Word::SkipDestination},
    {u"themedata", Word::SkipDestination},
    {u"title", Word::SkipDestination},
    {u"txe", Word::SkipDestination},
    {u"u", Word::Unicode},
    {u"uc", Word::UnicodeSkip},
    {u"ul", Word::Underline},
    {u"uld", Word::Underline},
    {u"uldash", Word::Underline},
    {u"uldashd", Word::Underline},
    {u"uldashdd", Word::Underline},
    {u"uldb", Word::Underline},
    {u"ulhwave", Word::Underline},
    {u"ulldash", Word::Underline},
    {u"ulnone", Word::UnderlineNone},
    {u"ulth", Word::Underline},
    {u"ulthd", Word::Underline},
    {u"ulthdash", Word::Underline},
    {u"ulw", Word::Underline},
    {u"ulwave", Word::Underline},
    {u"xe", Word::SkipDestination},
    {u"xmlnstbl", Word::SkipDestination},
};

static_assert(std::is_sorted(std::begin(kWords), std::end(kWords),
                             [](const WordEntry& a, const WordEntry& b) {
                                 return a.name < b.name;
                             }));

const Word* findWord(QStringView name) {
    const std::u16string_view key(name.utf16(), size_t(name.size()));
    const auto it =
        std::lower_bound(std::begin(kWords), std::end(kWords), key,
                         [](const WordEntry& e, std::u16string_view k) { return e.name < k; });
    return it != std::end(kWords) && it->name == key ? &it->word : nullptr;
}

constexpr int kMinHalfPoints = 2;     // 1 pt
constexpr int kMaxHalfPoints = 3276;  // 1638 pt, the largest size rich-edit boxes take

bool toggleOn(const RtfTokenizer::Token& token) {
    return !token.hasParam || token.param != 0;
}

// Characters a paragraph run must not hold: controls other than the tab, paragraph
// breaks (those come from \par only) and the code points QTextDocument keeps for its
// own frames and objects.
bool isDroppedChar(char16_t c) {
    if (c < 0x20) return c != u'\t';
    return c == 0x7F || c == 0x2029 || c == 0xFFFC || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE ||
           c == 0xFFFF;
}

bool startsAsRtf(QStringView input) {
    qsizetype i = 0;
    while (i < input.size() && input[i].isSpace()) ++i;
    return input.sliced(i).startsWith(u"{\\rtf");
}

}  // namespace

RtfContent RtfParser::parse(QStringView input) {
    if (!startsAsRtf(input)) return parsePlainText(input);
    RtfParser parser(input);
    parser.run();
    return {parser.m_defaultLanguage, std::move(parser.m_paragraphs)};
}

RtfContent RtfParser::parsePlainText(QStringView input) {
    QList<RtfParagraph> paragraphs;
    RtfParagraph paragraph;
    QString line;
    auto endLine = [&] {
        if (!line.isEmpty()) paragraph.runs.append({line, QTextCharFormat()});
        paragraphs.append(std::move(paragraph));
        paragraph = RtfParagraph();
        line.clear();
    };
    for (qsizetype i = 0; i < input.size(); ++i) {
        const char16_t c = input[i].unicode();
        if (c == u'\r' || c == u'\n' || c == 0x2029) {
            if (c == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') ++i;
            endLine();
        } else if (!isDroppedChar(c)) {
            line.append(QChar(c));
        }
    }
    endLine();  // a text ending with a line end ends with an empty line, as in any editor
    return {0, std::move(paragraphs)};
}

void RtfParser::run() {
    while (!m_ended) {
        const RtfTokenizer::Token token = m_tokens.next();
        // Only blanks can come before the document's group; they mean nothing.
        if (m_saved.empty() && token.kind != RtfTokenizer::Kind::GroupOpen &&
            token.kind != RtfTokenizer::Kind::End)
            continue;
        if (token.kind != RtfTokenizer::Kind::HexByte) flushBytes();
        switch (token.kind) {
            case RtfTokenizer::Kind::End:
                m_ended = true;
                break;
            case RtfTokenizer::Kind::GroupOpen:
                m_fallback = 0;
                openGroup();
                break;
            case RtfTokenizer::Kind::GroupClose:
                m_fallback = 0;
                if (!closeGroup()) m_ended = true;
                break;
            case RtfTokenizer::Kind::ControlWord:
                controlWord(token);
                break;
            case RtfTokenizer::Kind::ControlSymbol:
                if (!consumeFallback()) controlSymbol(token.symbol);
                break;
            case RtfTokenizer::Kind::HexByte:
                if (!consumeFallback()) byte(token.byte);
                break;
            case RtfTokenizer::Kind::Text:
                text(token.text);
                break;
        }
    }
    finish();
}

void RtfParser::openGroup() {
    if (m_saved.size() >= size_t(MaxDepth) || m_overflow > 0) {
        ++m_overflow;
        return;
    }
    m_saved.push_back(m_state);
}

bool RtfParser::closeGroup() {
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    if (m_saved.empty()) return false;
    const Destination closing = m_state.destination;
    m_state = m_saved.back();
    m_saved.pop_back();
    // A font entry may end with its group instead of a semicolon.
    if (closing == Destination::FontTable && m_fontPending) commitFont();
    return !m_saved.empty();
}

bool RtfParser::consumeFallback() {
    if (m_fallback <= 0) return false;
    --m_fallback;
    return true;
}

void RtfParser::controlWord(const RtfTokenizer::Token& token) {
    const Word* found = findWord(token.text);
    // Raw data must be passed over whatever else is going on, or it would be read as RTF.
    if (found && *found == Word::Bin) {
        m_tokens.skipRaw(token.hasParam ? token.param : 0);
        consumeFallback();
        return;
    }
    if (consumeFallback()) return;
    if (!found || m_overflow > 0 || m_state.destination == Destination::Skip) return;

    const bool inBody = m_state.destination == Destination::Body;
    const int param = token.param;
    CharState& chars = m_state.chars;
    switch (*found) {
        case Word::Ansi:
            m_codePage = RtfCodePage::Ansi;
            break;
        case Word::Mac:
            m_codePage = 10000;
            break;
        case Word::Pc:
            m_codePage = 437;
            break;
        case Word::Pca:
            m_codePage = 850;
            break;
        case Word::AnsiCpg:
            if (token.hasParam && RtfCodePage::isSupported(param)) m_codePage = param;
            break;
        case Word::DefaultFont:
            if (token.hasParam) m_defaultFont = param;
            break;
        case Word::DefaultLanguage:
            m_defaultLanguage = RtfLanguage::isValid(param) ? param : 0;
            break;
        case Word::Language:
            chars.language = RtfLanguage::isValid(param) ? param : 0;
            break;
        case Word::FontTable:
            m_state.destination = Destination::FontTable;
            break;
        case Word::ColorTable:
            m_state.destination = Destination::ColorTable;
            m_red = m_green = m_blue = -1;
            break;
        case Word::SkipDestination:
            m_state.destination = Destination::Skip;
            break;
        case Word::Font:
            if (m_state.destination == Destination::FontTable)
                beginFont(param);
            else
                chars.font = token.hasParam ? param : -1;
            break;
        case Word::FontCharset:
            if (m_fontPending) m_font.codePage = RtfCodePage::forCharset(param);
            break;
        // The kind of font, which lets a font that is not installed be shown in a similar one.
        // \fnil, \ftech and \fbidi name none Qt knows.
        case Word::FontRoman:
            if (m_fontPending) m_font.kind = QFont::Serif;
            break;
        case Word::FontSwiss:
            if (m_fontPending) m_font.kind = QFont::SansSerif;
            break;
        case Word::FontModern:
            if (m_fontPending) m_font.kind = QFont::TypeWriter;
            break;
        case Word::FontScript:
            if (m_fontPending) m_font.kind = QFont::Cursive;
            break;
        case Word::FontDecorative:
            if (m_fontPending) m_font.kind = QFont::Decorative;
            break;
        case Word::CodePage:
            if (m_fontPending && RtfCodePage::isSupported(param)) m_font.codePage = param;
            break;
        case Word::Red:
            m_red = std::clamp(param, 0, 255);
            break;
        case Word::Green:
            m_green = std::clamp(param, 0, 255);
            break;
        case Word::Blue:
            m_blue = std::clamp(param, 0, 255);
            break;
        case Word::Plain:
            chars = CharState();
            break;
        case Word::Bold:
            chars.bold = toggleOn(token);
            break;
        case Word::Italic:
            chars.italic = toggleOn(token);
            break;
        case Word::Strike:
            chars.strike = toggleOn(token);
            break;
        case Word::Underline:
            chars.underline = toggleOn(token);  // every kind of underline is shown single
            break;
        case Word::UnderlineNone:
            chars.underline = false;
            break;
        case Word::FontSize:
            chars.halfPoints = token.hasParam && param > 0
                                   ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints)
                                   : CharState().halfPoints;
            break;
        case Word::Color:
            chars.color = std::max(param, 0);
            break;
        case Word::Highlight:
        case Word::CharBackground:
            chars.highlight = std::max(param, 0);
            break;
        case Word::Pard:
            m_state.alignment = Qt::AlignLeft;
            break;
        case Word::AlignLeft:
            m_state.alignment = Qt::AlignLeft;
            break;
        case Word::AlignCenter:
            m_state.alignment = Qt::AlignHCenter;
            break;
        case Word::AlignRight:
            m_state.alignment = Qt::AlignRight;
            break;
        case Word::AlignJustify:
            m_state.alignment = Qt::AlignJustify;
            break;
        case Word::UnicodeSkip:
            m_state.unicodeSkip = std::max(param, 0);
            break;
        case Word::Unicode: {
            // A signed 16-bit value: negative numbers stand for the upper half.
            const int code = param < 0 ? param + 65536 : param;
            if (code >= 0 && code <= 0xFFFF) {
                const char16_t c = char16_t(code);
                emitDecoded(QStringView(&c, 1));
            }
            m_fallback = m_state.unicodeSkip;
            break;
        }
        case Word::Par:
        case Word::Sect:
        case Word::Page:
        case Word::Row:
            if (inBody) endParagraph();
            break;
        case Word::Line:
            if (inBody) emitBodyChar(0x2028);
            break;
        case Word::Tab:
        case Word::Cell:
            if (inBody) emitBodyChar(u'\t');
            break;
        case Word::Bullet:
            emitDecoded(u"\u2022");
            break;
        case Word::EmDash:
            emitDecoded(u"\u2014");
            break;
        case Word::EnDash:
            emitDecoded(u"\u2013");
            break;
        case Word::EmSpace:
            emitDecoded(u"\u2003");
            break;
        case Word::EnSpace:
            emitDecoded(u"\u2002");
            break;
        case Word::LeftQuote:
            emitDecoded(u"\u2018");
            break;
        case Word::RightQuote:
            emitDecoded(u"\u2019");
            break;
        case Word::LeftDoubleQuote:
            emitDecoded(u"\u201C");
            break;
        case Word::RightDoubleQuote:
            emitDecoded(u"\u201D");
            break;
        case Word::Bin:
            break;
    }
}

void RtfParser::controlSymbol(char16_t symbol) {
    if (m_overflow > 0 || m_state.destination == Destination::Skip) return;
    switch (symbol) {
        case u'\\':
        case u'{':
        case u'}':
            emitDecoded(QStringView(&symbol, 1));
            break;
        case u'~':
            emitDecoded(u"\u00A0");
            break;
        case u'_':
            emitDecoded(u"\u2011");
            break;
        case u'-':
            emitDecoded(u"\u00AD");  // shown only where a line breaks at it
            break;
        case u'*':
            // Marks a destination a reader may ignore; every one we read is known by name.
            m_state.destination = Destination::Skip;
            break;
        default:  // \: \| and unknown symbols show nothing
            break;
    }
}

void RtfParser::text(QStringView text) {
    const qsizetype skipped = std::min<qsizetype>(m_fallback, text.size());
    m_fallback -= int(skipped);
    text = text.sliced(skipped);
    if (text.isEmpty() || m_overflow > 0) return;

    switch (m_state.destination) {
        case Destination::Body:
            for (QChar c : text) emitBodyChar(c.unicode());
            break;
        case Destination::FontTable:
            for (QChar c : text) {
                if (c == u';')
                    commitFont();
                else if (m_fontPending)
                    m_font.name.append(c);
            }
            break;
        case Destination::ColorTable:
            for (QChar c : text) {
                if (c == u';') commitColor();
            }
            break;
        case Destination::Skip:
            break;
    }
}

void RtfParser::byte(unsigned char value) {
    if (m_overflow > 0 || m_state.destination == Destination::Skip) return;
    const int codePage = textCodePage();
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage) flushBytes();
    m_bytesCodePage = codePage;
    m_bytes.append(char(value));
}

void RtfParser::flushBytes() {
    if (m_bytes.isEmpty()) return;
    const QString decoded = RtfCodePage::decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    emitDecoded(decoded);
}

// Text that came from an escape: it is never markup, so a decoded ';' is part of a font name.
void RtfParser::emitDecoded(QStringView text) {
    if (m_overflow > 0) return;
    switch (m_state.destination) {
        case Destination::Body:
            for (QChar c : text) emitBodyChar(c.unicode());
            break;
        case Destination::FontTable:
            if (m_fontPending) m_font.name.append(text);
            break;
        case Destination::ColorTable:
        case Destination::Skip:
            break;
    }
}

void RtfParser::emitBodyChar(char16_t c) {
    if (m_highSurrogate) {
        const char16_t high = std::exchange(m_highSurrogate, 0);
        if (QChar::isLowSurrogate(c)) {
            const char16_t pair[] = {high, c};
            appendToRun(QStringView(pair, 2));
            return;
        }
        appendToRun(u"\uFFFD");
    }
    if (QChar::isHighSurrogate(c)) {
        m_highSurrogate = c;
    } else if (QChar::isLowSurrogate(c)) {
        appendToRun(u"\uFFFD");
    } else if (!isDroppedChar(c)) {
        appendToRun(QStringView(&c, 1));
    }
}

void RtfParser::appendToRun(QStringView text) {
    QList<RtfParagraph::Run>& runs = m_paragraph.runs;
    // A font or colour defined since the last run was made may change what its state means.
    if (!runs.isEmpty() && m_formatValid && m_runChars == m_state.chars) {
        runs.last().text.append(text);
        return;
    }
    runs.append({text.toString(), currentFormat()});
    m_runChars = m_state.chars;
}

void RtfParser::endParagraph() {
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendToRun(u"\uFFFD");
    }
    m_paragraph.alignment = m_state.alignment;
    m_paragraph.markFormat = currentFormat();
    m_paragraphs.append(std::move(m_paragraph));
    m_paragraph = RtfParagraph();
}

void RtfParser::finish() {
    flushBytes();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendToRun(u"\uFFFD");
    }
    // The last \par of a document closes its last paragraph rather than opening one more.
    if (!m_paragraph.runs.isEmpty() || m_paragraphs.isEmpty()) endParagraph();
}

void RtfParser::beginFont(int number) {
    if (m_fontPending) commitFont();
    m_fontPending = true;
    m_fontNumber = number;
    m_font = Font();
}

void RtfParser::commitFont() {
    if (!m_fontPending) return;
    m_fontPending = false;
    m_font.name.removeIf([](QChar c) { return isDroppedChar(c.unicode()) || c == u'\t'; });
    m_font.name = m_font.name.trimmed();
    m_fonts.insert(m_fontNumber, std::move(m_font));
    m_font = Font();
    m_formatValid = false;
}

void RtfParser::commitColor() {
    // An entry without components is the automatic colour.
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.append(QColor());
    else
        m_colors.append(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
    m_formatValid = false;
}

int RtfParser::textCodePage() const {
    if (m_state.destination == Destination::FontTable && m_fontPending)
        return m_font.codePage ? m_font.codePage : m_codePage;
    const int font = m_state.chars.font >= 0 ? m_state.chars.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    return it != m_fonts.constEnd() && it->codePage ? it->codePage : m_codePage;
}

const QTextCharFormat& RtfParser::currentFormat() {
    if (!m_formatValid || !(m_formatChars == m_state.chars)) {
        m_format = formatFor(m_state.chars);
        m_formatChars = m_state.chars;
        m_formatValid = true;
    }
    return m_format;
}

QTextCharFormat RtfParser::formatFor(const CharState& chars) const {
    QTextCharFormat format;
    const auto font = m_fonts.constFind(chars.font >= 0 ? chars.font : m_defaultFont);
    if (font != m_fonts.constEnd() && !font->name.isEmpty()) {
        format.setFontFamilies({font->name});
        if (font->kind != QFont::AnyStyle) format.setFontStyleHint(font->kind);
    }
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    auto colorAt = [this](int index) {
        return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
    };
    if (const QColor color = colorAt(chars.color); color.isValid()) format.setForeground(color);
    if (const QColor color = colorAt(chars.highlight); color.isValid()) format.setBackground(color);
    RtfLanguage::set(format, chars.language);
    return format;
}
