#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

// A cursor image as the exported page shows it: a GIF drawn on the key colour red 0,
// green 0, blue 15, which the file marks as its transparent colour. Pixels less than
// half opaque become transparent, the others opaque (drawn over the key colour). A
// cursor of more than 255 colours is reduced to fit the palette beside the key colour.
class CursorGif {
  public:
    static constexpr QRgb KeyColor = 0xFF00000F;  // red 0, green 0, blue 15
    static constexpr int TransparentIndex = 0;

    // The GIF file's bytes. Throws PeloramaError when giflib fails.
    static QByteArray encode(const QImage& cursor);
};
