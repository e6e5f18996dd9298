#include <gif_lib.h>

#include <memory>

#include "ExportFixture.h"
#include "export/CursorGif.h"
#include "imaging/OleColor.h"
#include "model/SlideEdits.h"

namespace {

using SlideImagesTest = ExportFixture;

QStringList withSuffix(const QStringList& names, const QString& suffix) {
    QStringList out;
    for (const QString& n : names)
        if (n.endsWith(suffix)) out << n;
    return out;
}

bool samePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(SlideImagesTest, BackgroundsAreWrittenAtFullSizeOncePerImage) {
    Slide* first = capture(qRgb(200, 10, 10));
    tour.run(SlideEdits::duplicateSlide(tour, first->key()));
    Slide* shared = first->nextSlide();
    Slide* second = capture(qRgb(10, 200, 10));
    Slide* plain = colourSlide(0x00FF8000);  // blue 255, green 128, red 0
    build.slide(capture(qRgb(1, 2, 3))).setMasked(true);
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);

    QStringList expected{first->bkImageRef() + "_bk.png", second->bkImageRef() + "_bk.png",
                         plain->key() + "_bk.png"};
    expected.sort();
    EXPECT_EQ(withSuffix(entries(exportFolder()), "_bk.png"), expected);
    EXPECT_EQ(shared->bkImageRef(), first->bkImageRef());
    EXPECT_TRUE(
        samePixels(QImage(exported(first->bkImageRef() + "_bk.png")), screen(qRgb(200, 10, 10))));
    EXPECT_TRUE(
        samePixels(QImage(exported(second->bkImageRef() + "_bk.png")), screen(qRgb(10, 200, 10))));
    QImage colour(SizeX, SizeY, QImage::Format_RGB32);
    colour.fill(qRgb(0, 128, 255));
    EXPECT_TRUE(samePixels(QImage(exported(plain->key() + "_bk.png")), colour));
}

// Slide keys and picture keys may be equal (a tour made from pictures names its slides after
// them). A slide of plain colour named like a picture, a slide hiding part of that picture
// and another showing it whole each get their own background file, and each slide's line
// names its own.
TEST_F(SlideImagesTest, BackgroundsNeverShareAFileTheyDiffer) {
    Slide* hiding = capture(qRgb(200, 10, 10));
    const QString picture = hiding->bkImageRef();
    ASSERT_EQ(hiding->key(), picture) << "a capture names its slide after its picture";
    tour.run(SlideEdits::duplicateSlide(tour, hiding->key()));
    Slide* whole = hiding->nextSlide();
    tour.run(SlideEdits::addHiddenArea(tour, hiding->key(), {QRect(0, 0, 20, 10), 4}));
    ASSERT_EQ(whole->bkImageRef(), picture);
    // A colour slide named like the green picture, which a copy of its slide still shows.
    const QString green = capture(qRgb(10, 200, 10))->key();
    tour.run(SlideEdits::duplicateSlide(tour, green));
    Slide* greenCopy = tour.slides()->Item(green)->nextSlide();
    tour.run(SlideEdits::deleteSlide(tour, green));
    Slide* plain = build.addSlide(green);
    build.slide(plain).Init();
    build.slide(plain).setBkColor(0x00FF8000);
    ASSERT_EQ(greenCopy->bkImageRef(), green);
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);

    // The background stem of each slide, as its line of the script names it.
    const QString script = QString::fromLatin1(readFile(exported("demo.txt")));
    QHash<QString, QString> stemOf;
    for (const QString& line : script.split("\r\n")) {
        const QStringList fields = line.section('"', 1, 1).split(',');
        if (fields.size() > 2) stemOf.insert(fields[0], fields[1]);
    }
    const QString hidingStem = stemOf.value(hiding->key());
    const QString plainStem = stemOf.value(plain->key());
    const QString wholeStem = stemOf.value(whole->key());
    const QString greenStem = stemOf.value(greenCopy->key());
    EXPECT_EQ(QSet<QString>({hidingStem, plainStem, wholeStem, greenStem}).size(), 4)
        << script.toStdString();
    EXPECT_EQ(withSuffix(entries(exportFolder()), "_bk.png").size(), 4);
    EXPECT_TRUE(samePixels(QImage(exported(wholeStem + "_bk.png")), screen(qRgb(200, 10, 10))));
    EXPECT_TRUE(samePixels(QImage(exported(greenStem + "_bk.png")), screen(qRgb(10, 200, 10))));
    EXPECT_FALSE(samePixels(QImage(exported(hidingStem + "_bk.png")), screen(qRgb(200, 10, 10))));
    QImage colour(SizeX, SizeY, QImage::Format_RGB32);
    colour.fill(qRgb(0, 128, 255));
    EXPECT_TRUE(samePixels(QImage(exported(plainStem + "_bk.png")), colour));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

TEST_F(SlideImagesTest, CursorsAreGifsOnTheTransparentKeyColour) {
    capture(qRgb(50, 50, 50), QPoint(20, 20));
    capture(qRgb(60, 60, 60), QPoint(30, 20));  // the same cursor: one file
    build.cursor(capture(qRgb(70, 70, 70), QPoint(30, 20), "4242")).setVisible(false);
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);

    EXPECT_EQ(withSuffix(entries(exportFolder()), "_c.gif"), QStringList{"65539_c.gif"});
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(
        DGifOpenFileName(exported("65539_c.gif").toLocal8Bit().constData(), &error));
    ASSERT_TRUE(gif);
    ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK);
    EXPECT_EQ(gif->SWidth, 12);
    EXPECT_EQ(gif->SHeight, 16);
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
    ASSERT_GE(control.TransparentColor, 0);
    const GifColorType key = gif->SColorMap->Colors[control.TransparentColor];
    EXPECT_EQ((std::array<int, 3>{key.Red, key.Green, key.Blue}), (std::array<int, 3>{0, 0, 15}));

    const QImage read(exported("65539_c.gif"));
    ASSERT_EQ(read.size(), QSize(12, 16));
    for (int y : {0, 15}) {
        EXPECT_EQ(read.pixel(0, y), y < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        EXPECT_EQ(qAlpha(read.pixel(11, y)), 0) << "transparent";
        EXPECT_EQ(qAlpha(read.pixel(10, y)), 0) << "less than half opaque";
        EXPECT_EQ(qAlpha(read.pixel(9, y)), 255) << "half opaque";
    }
}

TEST(CursorGifTest, CursorsOfManyColoursStillKeepTheirTransparency) {
    QImage gradient(40, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            gradient.setPixel(x, y, qRgba(x * 6, y * 6, 100, x < 5 ? 0 : 255));
    QTemporaryDir dir;
    const QString path = dir.filePath("c.gif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CursorGif::encode(gradient));
    file.close();

    const QImage read(path);
    ASSERT_EQ(read.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(read.pixel(2, 20)), 0);
    const QRgb c = read.pixel(30, 30);
    EXPECT_EQ(qAlpha(c), 255);
    EXPECT_NEAR(qRed(c), 180, 24);
    EXPECT_NEAR(qGreen(c), 180, 24);
}

TEST_F(SlideImagesTest, NotesAndBalloonsAreDrawnOverTheirOwnSlide) {
    Slide* noteOnly = capture(qRgb(90, 0, 0));
    showNote(noteOnly, QRect(3, 4, 30, 20));
    Slide* balloonOnly = capture(qRgb(0, 90, 0));
    showBalloon(balloonOnly, QRect(10, 5, 40, 30));
    capture(qRgb(0, 0, 90));  // neither
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);

    const QStringList names = entries(exportFolder());
    EXPECT_EQ(withSuffix(names, "_n.png"), QStringList{noteOnly->key() + "_n.png"});
    EXPECT_EQ(withSuffix(names, "_b.png"), QStringList{balloonOnly->key() + "_b.png"});

    QImage note = screen(qRgb(90, 0, 0)).copy(3, 4, 30, 20);
    note.setPixel(0, 0, CropRenderer::Mark);
    EXPECT_TRUE(samePixels(QImage(exported(noteOnly->key() + "_n.png")), note));
    QImage balloon = screen(qRgb(0, 90, 0)).copy(10, 5, 40, 30);
    balloon.setPixel(0, 0, CropRenderer::Mark);
    EXPECT_TRUE(samePixels(QImage(exported(balloonOnly->key() + "_b.png")), balloon));
}

TEST_F(SlideImagesTest, OneCoreAndAllCoresWriteTheSameFiles) {
    for (int i = 0; i < 6; ++i) {
        Slide* s = capture(qRgb(i * 40, 20, 20), QPoint(i * 5, 10));
        showNote(s, QRect(2, 2, 20, 20));
        showBalloon(s, QRect(20, 10, 30, 30));
    }
    ASSERT_EQ(runExport({}, 1), TourExporter::Outcome::Done);
    QMap<QString, QByteArray> serial;
    for (const QString& name : entries(exportFolder())) serial[name] = readFile(exported(name));
    ASSERT_EQ(runExport({}, 4), TourExporter::Outcome::Done);
    QMap<QString, QByteArray> parallel;
    for (const QString& name : entries(exportFolder())) parallel[name] = readFile(exported(name));
    EXPECT_EQ(serial.keys(), parallel.keys());
    EXPECT_TRUE(serial == parallel);
}

}  // namespace
