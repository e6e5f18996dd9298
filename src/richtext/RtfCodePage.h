#pragma once

#include <QByteArrayView>
#include <QString>

// The Windows code pages RTF text can be written in. `\'hh` bytes are decoded through the
// code page of the current font's charset, else through the document's `\ansicpg`.
// Single-byte pages come from built-in tables so that decoding never depends on what the
// platform's converters happen to know; double-byte pages go through QStringDecoder.
class RtfCodePage {
  public:
    static constexpr int Ansi = 1252;

    // The code page a font charset (`\fcharsetN`) implies, or 0 when the charset leaves it
    // to the document (DEFAULT_CHARSET) or is unknown.
    static int forCharset(int charset);

    // Whether decode() knows the page; unknown pages decode as 1252.
    static bool isSupported(int codePage);

    // Bytes in the given page to text. Bytes with no character become U+FFFD; a truncated
    // double-byte sequence too.
    static QString decode(QByteArrayView bytes, int codePage);

    // The byte of `c` in code page 1252, or -1 when that page has no such character.
    static int toAnsi(char16_t c);
};
