// Writes the tours that the browser test exports and plays, all of 320×200 slides, into
// the folder DIR:
//
//   essai.plr    every kind of slide (the browser test's table mirrors this list):
//     1  capture, cursor at (40, 50) with hot spot (1, 2), the note "Bonjour" at
//        (10, 10), the balloon "Une bulle à lire" at (150, 40): the cursor glides from
//        (39, 48) to (199, 148), where slide 2's cursor stands
//     2  capture, the same cursor at (200, 150), the note "Deuxième vue" at (180, 20);
//        the glide ends at the masked slide 3's cursor: (99, 58)
//     3  masked: capture, cursor at (100, 60), a note
//     4  capture whose cursor is recorded but hidden, the balloon "Seulement une bulle"
//        at (20, 100)
//     5  plain colour, no cursor, no text
//     6  capture, cursor at (250, 30) with nowhere to glide, no text
//   une-vue.plr  one slide (capture, cursor, a note), no name, a code-page description
//   masquee.plr  two slides, both masked
//   hostile.plr  markup and quotes in the name, description, note and balloon; 2 slides
//   clics.plr    two slides made by clicks, at (40, 50) and (200, 150), and one by the key
//   liens.plr    times and links (the browser test's LINKS mirrors this list):
//     1  fixed time 3000 ms, a note shown 1500 ms
//     2  fixed time 1000 ms, a note that would show 3200 ms
//     3  the balloon "Cliquez sur Continuer" at (20, 30); links: (200, 150, 100, 30) waits
//        and goes to slide 5, (10, 150, 80, 30) opens https://exemple.fr/aide, (100, 150,
//        80, 30) goes to the masked slide 7, hence to the next one, and (10, 110, 80, 30)
//        waits and runs a script, an address the program refuses
//     4  plain colour, passed over by the waiting link
//     5  the balloon "Vous voici au bout" at (20, 30)
//     6  plain colour
//     7  masked
//
//   make_browser_fixture DIR
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <optional>

#include "model/CaptureRecorder.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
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

CapturedCursor cursorAt(QPoint p) {
    return CapturedCursor{QStringLiteral("65539"), arrow(), QPoint(1, 2), p};
}

// A tour of 320×200 slides that the functions below fill.
struct FixtureTour {
    FixtureTour(const QString& name, const QString& description) {
        build.setSizeX(320);
        build.setSizeY(200);
        build.setMyName(name);
        build.setDescription(description);
    }
    Slide* capture(QRgb top, QRgb rest, std::optional<QPoint> cursor = std::nullopt) {
        std::optional<CapturedCursor> captured;
        if (cursor) captured = cursorAt(*cursor);
        return recorder.RecordCapture(Picture::bitmap(screen(top, rest)), captured);
    }
    Slide* plain(qint32 colour) {
        Slide* s = build.addSlide(tour.MakeKey());
        build.slide(s).Init();
        build.slide(s).setBkColor(colour);
        return s;
    }
    void showNote(const Slide* s, const QString& text, QRect r) {
        auto note = build.note(s);
        note.setRtfText(text);
        note.setX(r.x());
        note.setY(r.y());
        note.setNoteWidth(r.width());
        note.setNoteHeight(r.height());
        note.setVisible(true);
    }
    void showBalloon(const Slide* s, const QString& text, QRect r) {
        auto balloon = build.balloon(s);
        balloon.setRtfText(text);
        balloon.setX(r.x());
        balloon.setY(r.y());
        balloon.setBalWidth(r.width());
        balloon.setBalHeight(r.height());
        balloon.setVisible(true);
    }
    bool write(const QString& path) { return bool(TourFile::write(tour, path)); }

    TourBuilder build;

    Tour& tour = build.tour();
    CaptureRecorder recorder{tour};
};

bool writeEveryKind(const QString& path) {
    FixtureTour t(QStringLiteral("Visite d'essai — Ω été"),
                  QStringLiteral("Un tour d'essai\r\nsur deux lignes — Ω ✓"));
    Slide* first = t.capture(qRgb(40, 70, 140), qRgb(235, 235, 235), QPoint(40, 50));
    t.showNote(first, QStringLiteral("Bonjour"), QRect(10, 10, 100, 60));
    t.showBalloon(first, QStringLiteral("Une bulle à lire"), QRect(150, 40, 120, 80));

    Slide* second = t.capture(qRgb(140, 40, 70), qRgb(220, 240, 220), QPoint(200, 150));
    t.showNote(second, QStringLiteral("Deuxième vue"), QRect(180, 20, 120, 70));

    Slide* masked = t.capture(qRgb(40, 140, 70), qRgb(250, 250, 200), QPoint(100, 60));
    t.showNote(masked, QStringLiteral("Masquée"), QRect(30, 30, 100, 60));
    t.build.slide(masked).setMasked(true);

    Slide* hiddenCursor = t.capture(qRgb(100, 40, 140), qRgb(240, 220, 240), QPoint(60, 60));
    t.build.cursor(hiddenCursor).setVisible(false);
    t.showBalloon(hiddenCursor, QStringLiteral("Seulement une bulle"), QRect(20, 100, 140, 70));

    t.plain(0x00FFC080);

    t.capture(qRgb(200, 120, 30), qRgb(230, 230, 250), QPoint(250, 30));
    return t.write(path);
}

bool writeOneSlide(const QString& path) {
    FixtureTour t(QString(), QStringLiteral("Résumé : une seule vue"));
    Slide* only = t.capture(qRgb(30, 110, 110), qRgb(245, 245, 245), QPoint(100, 100));
    t.showNote(only, QStringLiteral("Seule vue"), QRect(160, 120, 120, 60));
    return t.write(path);
}

bool writeAllMasked(const QString& path) {
    FixtureTour t(QStringLiteral("Tour masqué"), QStringLiteral("Rien à voir"));
    t.build.slide(t.capture(qRgb(40, 70, 140), qRgb(235, 235, 235))).setMasked(true);
    t.build.slide(t.plain(0x00FFC080)).setMasked(true);
    return t.write(path);
}

// Each script block ends on an unclosed "<!--<script>", which would swallow the end of
// its script element, after a "</script>" that would end it early.
bool writeHostile(const QString& path) {
    FixtureTour t(QStringLiteral("</title><script>window.__pwn=1</script>\"'"),
                  QStringLiteral("\"guillemets\" 'apostrophes' \\ fin\r\n"
                                 "</script><script>window.__pwn=1</script> puis <!--<script>"));
    Slide* first = t.capture(qRgb(40, 70, 140), qRgb(235, 235, 235), QPoint(40, 50));
    t.showNote(first, QStringLiteral("</script><script>window.__pwn=1</script> \"x\" 'y'"),
               QRect(10, 10, 170, 90));
    t.showBalloon(first, QStringLiteral("\"b\" <!--<script>"), QRect(190, 40, 120, 60));
    t.plain(0x00FFC080);
    return t.write(path);
}

// Two slides made by clicks, the second without text, and one made by the key.
bool writeClicks(const QString& path) {
    FixtureTour t(QStringLiteral("Clics"), QStringLiteral("Des vues faites par des clics"));
    const auto clickAt = [&](Slide* s, QPoint at) {
        SlideExtras extras;
        extras.setClick(SlideExtras::Click{at, SlideExtras::Button::Left});
        t.build.slide(s).setExtras(extras);
    };
    Slide* first = t.capture(qRgb(40, 70, 140), qRgb(235, 235, 235), QPoint(40, 50));
    t.showNote(first, QStringLiteral("Cliquez ici"), QRect(120, 10, 120, 60));
    clickAt(first, QPoint(40, 50));
    clickAt(t.capture(qRgb(140, 40, 70), qRgb(220, 240, 220), QPoint(200, 150)), QPoint(200, 150));
    t.capture(qRgb(40, 140, 70), qRgb(250, 250, 200), QPoint(100, 60));
    return t.write(path);
}

bool writeLinks(const QString& path) {
    using Link = SlideExtras::Link;
    FixtureTour t(QStringLiteral("Liens"), QStringLiteral("Des vues qui durent et des liens"));
    Tour& tour = t.tour;
    Slide* fixed = t.capture(qRgb(40, 70, 140), qRgb(235, 235, 235));
    t.showNote(fixed, QStringLiteral("Trois secondes"), QRect(10, 10, 120, 60));
    Slide* cut = t.capture(qRgb(140, 40, 70), qRgb(220, 240, 220));
    t.showNote(cut, QStringLiteral("Une note bien plus longue que le temps de sa vue"),
               QRect(10, 10, 200, 60));
    Slide* waiting = t.capture(qRgb(40, 140, 70), qRgb(250, 250, 200));
    t.showBalloon(waiting, QStringLiteral("Cliquez sur Continuer"), QRect(20, 30, 150, 60));
    t.plain(0x00FFC080);
    Slide* end = t.capture(qRgb(100, 40, 140), qRgb(240, 220, 240));
    t.showBalloon(end, QStringLiteral("Vous voici au bout"), QRect(20, 30, 150, 60));
    t.plain(0x0080C0FF);
    Slide* masked = t.plain(0x00C0C0C0);
    t.build.slide(masked).setMasked(true);

    tour.run(SlideEdits::setDisplayTime(tour, fixed->key(), 3000));
    tour.run(SlideEdits::setDisplayTime(tour, cut->key(), 1000));
    tour.run(SlideEdits::addLink(
        tour, waiting->key(),
        Link{QRect(200, 150, 100, 30), Link::Target::Slide, end->key(), {}, true}));
    tour.run(SlideEdits::addLink(tour, waiting->key(),
                                 Link{QRect(10, 150, 80, 30),
                                      Link::Target::Web,
                                      {},
                                      QStringLiteral("https://exemple.fr/aide"),
                                      false}));
    tour.run(SlideEdits::addLink(
        tour, waiting->key(),
        Link{QRect(100, 150, 80, 30), Link::Target::Slide, masked->key(), {}, false}));
    // The program refuses such an address: only a file written by other means holds one.
    SlideExtras extras = waiting->extras();
    QList<Link> links = extras.links();
    links << Link{QRect(10, 110, 80, 30),
                  Link::Target::Web,
                  {},
                  QStringLiteral("javascript:window.__pwn=1"),
                  true};
    extras.setLinks(links);
    t.build.slide(waiting).setExtras(extras);
    return t.write(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("make_browser_fixture DIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const bool written = writeEveryKind(dir.filePath(QStringLiteral("essai.plr"))) &&
                         writeOneSlide(dir.filePath(QStringLiteral("une-vue.plr"))) &&
                         writeAllMasked(dir.filePath(QStringLiteral("masquee.plr"))) &&
                         writeHostile(dir.filePath(QStringLiteral("hostile.plr"))) &&
                         writeClicks(dir.filePath(QStringLiteral("clics.plr"))) &&
                         writeLinks(dir.filePath(QStringLiteral("liens.plr")));
    return written ? 0 : 1;
}
