#pragma once

#include <zlib.h>

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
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

// A screen as a capture shows one, drawn with QPainter: a window with its title bar and
// text, a toolbar, anti-aliased shapes, a gradient and a photo-like noisy corner.
inline QImage paintedScreen(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(48, 74, 110));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect window(width / 10, height / 10, width * 7 / 10, height * 7 / 10);
    p.fillRect(window, QColor(246, 245, 244));
    p.fillRect(window.x(), window.y(), window.width(), 28, QColor(222, 221, 218));
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    p.drawText(window.x() + 8, window.y() + 19, QStringLiteral("Document sans titre – Éditeur"));
    for (int line = 0; line * 18 + 60 < window.height(); ++line)
        p.drawText(window.x() + 12, window.y() + 60 + line * 18,
                   QStringLiteral("Ligne %1 : le renard brun saute par-dessus le chien").arg(line));
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(200, 40, 40));
    gradient.setColorAt(1, QColor(40, 40, 200));
    p.fillRect(0, height - 24, width, 24, gradient);
    p.setBrush(QColor(90, 160, 60));
    p.drawEllipse(QPoint(width * 3 / 4, height / 3), width / 12, height / 12);
    p.end();
    const QImage photo = noise(width / 5, height / 5, QImage::Format_RGB32, 3);
    QPainter(&image).drawImage(width - photo.width(), 0, photo);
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

// A zlib stream of `head` followed by zeros up to `total` bytes, made in a few
// milliseconds whatever `total`: a mebibyte of zeros is compressed once, ending on a full
// flush so that it refers to nothing before it, and that piece is repeated.
inline QByteArray inflatingTo(const QByteArray& head, qint64 total) {
    constexpr qint64 Chunk = 1 << 20;
    const QByteArray zeros(Chunk, '\0');
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray out(4 * Chunk, Qt::Uninitialized);
    const auto run = [&](const QByteArray& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        return out.first(out.size() - z.avail_out);
    };
    QByteArray stream = run(head, Z_FULL_FLUSH);
    const QByteArray piece = run(zeros, Z_FULL_FLUSH);
    qint64 zeroCount = total - head.size();
    for (; zeroCount >= Chunk; zeroCount -= Chunk) stream += piece;
    stream += run(zeros.first(zeroCount), Z_FINISH);
    deflateEnd(&z);
    // The check value covers what the stream now inflates to, not what went through.
    uLong check = adler32(1, reinterpret_cast<const Bytef*>(head.constData()), uInt(head.size()));
    const qint64 allZeros = total - head.size();
    const uLong zerosCheck = (uLong(allZeros % 65521) << 16) | 1;
    check = adler32_combine(check, zerosCheck, allZeros);
    stream.chop(4);
    QByteArray trailer(4, '\0');
    qToBigEndian(quint32(check), trailer.data());
    return stream + trailer;
}

// The header of a 24-bit bitmap file of width x height, with nothing after it.
inline QByteArray bitmapHeader(qint32 width, qint32 height) {
    QByteArray h(54, '\0');
    const qint64 rowBytes = (qint64(width) * 24 + 31) / 32 * 4;
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian(quint32(54 + rowBytes * qAbs(height)), h.data() + 2);
    qToLittleEndian(quint32(54), h.data() + 10);
    qToLittleEndian(quint32(40), h.data() + 14);
    qToLittleEndian(width, h.data() + 18);
    qToLittleEndian(height, h.data() + 22);
    qToLittleEndian(quint16(1), h.data() + 26);
    qToLittleEndian(quint16(24), h.data() + 28);
    return h;
}

}  // namespace ImagingTestImages
