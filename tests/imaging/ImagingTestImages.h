#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <functional>

#include "frame/PeloramaError.h"

// Pictures for the imaging tests: noise that no resampling or codec mistake can hide.
namespace ImagingTestImages {

inline QImage noise(int width, int height, QImage::Format format = QImage::Format_RGB32,
                    quint32 seed = 1) {
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image.convertToFormat(format);
}

inline QImage uniform(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A screen-like picture: flat areas, text-like strokes and some gradient.
inline QImage screenLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel = y < 30 ? qRgb(40, 60, 120 + x % 100) : qRgb(240, 240, 240);
            if ((y / 12) % 3 == 1 && (x / 5) % 7 < 4 && (x + y) % 3 == 0) pixel = qRgb(20, 20, 20);
            line[x] = pixel;
        }
    }
    return image;
}

inline QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The number of the PeloramaError that f throws; 0 when it throws none.
inline qint32 errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const PeloramaError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace ImagingTestImages
