#pragma once

#include <QColor>

// Colours travel through the program as 32-bit 0x00BBGGRR values; a value with the top
// bit set names a system colour by its index in the low byte instead (0x80000005 is the
// window background). This class turns them into QColor and back.
class OleColor {
  public:
    static constexpr qint32 WindowBackground = qint32(0x80000005);

    // System colours are read from the application's palette at the time of the call.
    static QColor toQColor(qint32 value);
    // The alpha channel is dropped: stored colours are always opaque.
    static qint32 fromQColor(const QColor& color);
    static bool isSystemColor(qint32 value) { return value < 0; }
};
