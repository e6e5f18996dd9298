#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <vector>

#include "richtext/RtfContent.h"
#include "richtext/RtfTokenizer.h"

// Reads RTF into paragraphs of formatted runs. Groups are kept on an explicit stack with a
// depth cap, so no input can make it recurse or fail: whatever it cannot understand it
// passes over, and it returns the text it could read. Input that does not start with
// `{\rtf` is taken as plain text, one paragraph per line.
class RtfParser {
  public:
    // Groups nested deeper than this are passed over with everything inside them.
    static constexpr int MaxDepth = 200;

    static RtfContent parse(QStringView input);

  private:
    enum class Destination { Body, FontTable, ColorTable, Skip };

    struct CharState {
        int font = -1;  // -1: the document's default font
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool underline = false;
        int color = 0;  // colour table index; 0 is the automatic colour
        int highlight = 0;
        int language = 0;  // 0: the document's default language
        bool operator==(const CharState&) const = default;
    };

    // What a group restores when it closes.
    struct GroupState {
        Destination destination = Destination::Body;
        CharState chars;
        Qt::Alignment alignment = Qt::AlignLeft;
        int unicodeSkip = 1;  // `\ucN`: fallback characters after each `\uN`
    };

    struct Font {
        QString name;
        int codePage = 0;                         // 0: the document's
        QFont::StyleHint kind = QFont::AnyStyle;  // `\froman`, `\fswiss`...
    };

    explicit RtfParser(QStringView input) : m_tokens(input) {}

    static RtfContent parsePlainText(QStringView input);

    void run();
    void openGroup();
    bool closeGroup();  // false once the document's outer group is closed
    void controlWord(const RtfTokenizer::Token& token);
    void controlSymbol(char16_t symbol);
    void text(QStringView text);
    void byte(unsigned char value);
    void flushBytes();
    bool consumeFallback();

    void emitDecoded(QStringView text);
    void emitBodyChar(char16_t c);
    void appendToRun(QStringView text);
    void endParagraph();
    void finish();

    void beginFont(int number);
    void commitFont();
    void commitColor();

    int textCodePage() const;
    const QTextCharFormat& currentFormat();
    QTextCharFormat formatFor(const CharState& chars) const;

    RtfTokenizer m_tokens;
    GroupState m_state;
    std::vector<GroupState> m_saved;
    int m_overflow = 0;  // groups opened beyond MaxDepth and not yet closed
    bool m_ended = false;

    int m_codePage = 1252;
    int m_defaultFont = -1;
    int m_defaultLanguage = 0;
    QHash<int, Font> m_fonts;
    QList<QColor> m_colors;

    // The font table entry being read.
    bool m_fontPending = false;
    int m_fontNumber = 0;
    Font m_font;
    // The colour table entry being read.
    int m_red = -1, m_green = -1, m_blue = -1;

    QByteArray m_bytes;  // consecutive `\'hh`, decoded together for double-byte pages
    int m_bytesCodePage = 0;
    int m_fallback = 0;  // fallback characters still to pass over after `\uN`
    char16_t m_highSurrogate = 0;

    QList<RtfParagraph> m_paragraphs;
    RtfParagraph m_paragraph;
    CharState m_runChars;  // the state the last run of m_paragraph was written in
    bool m_formatValid = false;
    CharState m_formatChars;
    QTextCharFormat m_format;
};
