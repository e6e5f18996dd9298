#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// A one-pixel checkerboard of two colours that no mean of pixels gives back, and the
// search for what of it still shows in an image: hidden areas must leave nothing of it.
namespace Checkerboard {

inline const QRgb Ink = qRgb(1, 2, 250);
inline const QRgb Paper = qRgb(254, 253, 3);

// An image of `size` in `around`, the board on `board`.
inline QImage on(QSize size, QRect board, QRgb around) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(around);
    board = board.intersected(image.rect());
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? Ink : Paper);
    return image;
}

inline int distance(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// Whether two colours are near the board's two, either way round: what a board slightly
// altered (blended, re-encoded) would leave, unlike the nearly equal means of blocks.
inline bool boardLike(QRgb a, QRgb b) {
    constexpr int Near = 120;
    return (distance(a, Ink) < Near && distance(b, Paper) < Near) ||
           (distance(a, Paper) < Near && distance(b, Ink) < Near);
}

// Where the image still shows the board: a pixel of either colour, or a 2×2 square of the
// pattern in two colours near the board's; empty when nothing shows.
inline QString leak(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == Ink || c == Paper) return QStringLiteral("colour at %1,%2").arg(x).arg(y);
            if (x + 1 < image.width() && y + 1 < image.height()) {
                const QRgb b = image.pixel(x + 1, y);
                if (boardLike(c, b) && image.pixel(x, y + 1) == b && image.pixel(x + 1, y + 1) == c)
                    return QStringLiteral("pattern at %1,%2 of #%3 and #%4")
                        .arg(x)
                        .arg(y)
                        .arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                        .arg(b & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    return {};
}

}  // namespace Checkerboard
