#pragma once

#include <QStringView>

// Splits RTF into groups, control words, control symbols, `\'hh` bytes and runs of plain
// text. Line ends between tokens mean nothing in RTF and are dropped. Any input gives a
// finite stream of tokens ending with End: a truncated escape is just text or nothing.
class RtfTokenizer {
  public:
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text };

    struct Token {
        Kind kind = Kind::End;
        QStringView text;  // control word name (letters only) or the plain text run
        int param = 0;     // saturated to the int range
        bool hasParam = false;
        char16_t symbol = 0;     // control symbol; 0 for a truncated `\'h`
        unsigned char byte = 0;  // `\'hh`
    };

    explicit RtfTokenizer(QStringView input) : m_input(input) {}

    Token next();

    // Passes over the raw data of `\binN`, never beyond the end.
    void skipRaw(qsizetype count);

  private:
    Token controlWord();
    Token controlSymbol();

    QStringView m_input;
    qsizetype m_pos = 0;
};
