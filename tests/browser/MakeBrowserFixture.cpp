// Writes the small tour that the browser test exports and plays:
//
//   slide 1  a capture, cursor at (40, 50) with hot spot (1, 2), the note "Bonjour" at
//            (10, 10), the balloon "Une bulle à lire" at (150, 40)
//   slide 2  a capture, the same cursor at (200, 150): slide 1's cursor glides from
//            (39, 48) to (199, 148); the note "Deuxième vue" at (180, 20)
//   slide 3  a plain colour, nothing on it
//
//   make_browser_fixture OUT.plr
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

QImage screen(QRgb top, QRgb rest) {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(rest);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 320; ++x) image.setPixel(x, y, top);
    for (int y = 40; y < 200; y += 16)
        for (int x = 20; x < 300; ++x)
            if ((x / 6) % 5 < 4) image.setPixel(x, y, qRgb(30, 30, 30));
    return image;
}

QImage arrow() {
    QImage image(12, 19, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x <= y * 12 / 19; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 255));
    return image;
}

void show(Note& note, const QString& text, QRect r) {
    note.setRtfText(text);
    note.setX(r.x());
    note.setY(r.y());
    note.setNoteWidth(r.width());
    note.setNoteHeight(r.height());
    note.setVisible(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("make_browser_fixture OUT.plr\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Tour tour;
    tour.Init();
    tour.setSizeX(320);
    tour.setSizeY(200);
    tour.setDescription(QStringLiteral("Un tour d'essai\r\nsur deux lignes"));
    CaptureRecorder recorder(tour);
    const auto cursorAt = [](QPoint p) {
        return CapturedCursor{QStringLiteral("65539"), arrow(), QPoint(1, 2), p};
    };

    Slide* first = recorder.RecordCapture(
        Picture::bitmap(screen(qRgb(40, 70, 140), qRgb(235, 235, 235))), cursorAt({40, 50}));
    show(*first->myNote(), QStringLiteral("Bonjour"), QRect(10, 10, 100, 60));
    Balloon& balloon = *first->myBalloon();
    balloon.setRtfText(QStringLiteral("Une bulle à lire"));
    balloon.setX(150);
    balloon.setY(40);
    balloon.setBalWidth(120);
    balloon.setBalHeight(80);
    balloon.setVisible(true);

    Slide* second = recorder.RecordCapture(
        Picture::bitmap(screen(qRgb(140, 40, 70), qRgb(220, 240, 220))), cursorAt({200, 150}));
    show(*second->myNote(), QStringLiteral("Deuxième vue"), QRect(180, 20, 120, 70));

    Slide* plain = tour.slides()->Add(tour.MakeKey());
    plain->Init();
    plain->setBkColor(0x00FFC080);

    tour.markClean();
    return TourFile::write(tour, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
