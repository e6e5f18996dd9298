#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

// What the benchmark programs share: a picture that compresses like a real screen, and a
// main that gives Google Benchmark a headless Qt application.
namespace BenchSupport {

// Title bar, window background, lines of text-like strokes: compresses like a screen.
inline QImage screenLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel = y < 30 ? qRgb(40, 60, 120 + x % 100) : qRgb(240, 240, 240);
            if ((y / 12) % 3 == 1 && (x / 5) % 7 < 4 && (x * 7 + y * 3) % 5 < 2)
                pixel = qRgb(20, 20, 20);
            line[x] = pixel;
        }
    }
    return image;
}

// A folder that lives as long as the benchmark program.
inline QTemporaryDir& scratchFolder() {
    static QTemporaryDir dir;
    return dir;
}

// Full-HD screens that differ from one another, as a recording's do, saved as PNG once
// in the scratch folder: 300 of them, or PELORAMA_BENCH_IMAGES for a shorter run.
inline const QStringList& recordedScreens() {
    static const QStringList files = [] {
        const int wanted = qEnvironmentVariableIntValue("PELORAMA_BENCH_IMAGES");
        const int count = wanted > 0 ? wanted : 300;
        QStringList made;
        const QImage base = screenLike(1920, 1080);
        for (int i = 0; i < count; ++i) {
            QImage screen = base;
            QPainter p(&screen);
            p.fillRect(100 + (i * 37) % 1500, 200 + (i * 53) % 700, 300, 120,
                       QColor(200, 220, 250));
            p.drawText(120 + (i * 37) % 1500, 240 + (i * 53) % 700,
                       QStringLiteral("Étape %1 de la démonstration").arg(i + 1));
            p.end();
            made << scratchFolder().filePath(
                QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0')));
            screen.save(made.back(), "PNG");
        }
        return made;
    }();
    return files;
}

inline int runHeadless(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
