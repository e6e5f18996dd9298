#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "common/TourContents.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/ImageImport.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using ImageFit::Mode;

// A tour of two plain slides, 64 × 48, and picture files written on demand.
class ImageImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        build.setSizeX(64);
        build.setSizeY(48);
        build.setSizeThumbX(16);
        build.setSizeThumbY(12);
        build.setBkColor(OleColor::fromQColor(QColor(0, 0, 255)));
        for (const char* key : {"A", "B"}) {
            Slide* s = build.addSlide(QString::fromLatin1(key));
            build.slide(s).Init();
        }
    }

    QString picture(const QString& name, QSize size, QColor colour, const char* format = "PNG") {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QString textFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Prepares and runs the import before beforeKey; the files that did not decode.
    QStringList import(const QStringList& files, Mode fit, const QString& beforeKey) {
        ImageImport::Settings settings = ImageImport::settingsFor(tour, fit);
        settings.threads = 2;
        ImageImport::Built built =
            ImageImport::command(tour, ImageImport::prepare(files, settings), beforeKey);
        if (built.command) tour.run(std::move(built.command));
        return built.unreadable;
    }

    QStringList order() const { return TourContents::slideKeys(tour); }
    QImage background(int position) const { return TourContents::background(tour, position); }

    QTemporaryDir dir;
    TourBuilder build;
    Tour& tour = build.tour();
};

TEST_F(ImageImportTest, InspectionFindsUnreadableFilesAndPicturesOfAnotherSize) {
    const QString fits = picture("fits.png", {64, 48}, Qt::red);
    const QString other = picture("other.jpg", {30, 20}, Qt::red, "JPEG");
    const QString text = textFile("text.png", "not a picture at all");
    const QString missing = dir.filePath("missing.png");

    const auto same = ImageImport::inspect({fits, fits}, {64, 48});
    EXPECT_FALSE(same.otherSize);
    EXPECT_EQ(same.readable, (QStringList{fits, fits}));

    const auto mixed = ImageImport::inspect({text, fits, missing, other}, {64, 48});
    EXPECT_TRUE(mixed.otherSize);
    EXPECT_EQ(mixed.readable, (QStringList{fits, other}));
    EXPECT_EQ(mixed.unreadable, (QStringList{text, missing}));
}

TEST_F(ImageImportTest, SlidesGoInOrderBeforeTheGivenSlideAndOneUndoTakesThemAllOut) {
    const QString red = picture("1.png", {64, 48}, Qt::red);
    const QString green = picture("2.bmp", {64, 48}, Qt::green, "BMP");
    const QString yellow = picture("3.png", {64, 48}, Qt::yellow);
    const int steps = tour.undoStack()->count();

    EXPECT_TRUE(import({red, green, yellow}, Mode::Centre, "B").isEmpty());
    const QStringList imported = order().mid(1, 3);
    EXPECT_EQ(order().first(), "A");
    EXPECT_EQ(order().last(), "B");
    ASSERT_EQ(order().size(), 5);
    EXPECT_EQ(background(2).pixel(10, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(background(3).pixel(10, 10), QColor(Qt::green).rgb());
    EXPECT_EQ(background(4).pixel(10, 10), QColor(Qt::yellow).rgb());
    EXPECT_EQ(tour.Bkgds()->Count(), 3);
    EXPECT_EQ(tour.undoStack()->count(), steps + 1);
    EXPECT_EQ(tour.undoStack()->undoText(), "l'importation des images");
    // Every new slide is a plain picture slide, ready to annotate.
    for (int i = 2; i <= 4; ++i) {
        const Slide* s = tour.slides()->Item(i);
        EXPECT_FALSE(s->hasCursor());
        EXPECT_EQ(s->bkColor(), tour.bkColor());
    }

    tour.undoStack()->undo();
    EXPECT_EQ(order(), (QStringList{"A", "B"}));
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
    EXPECT_FALSE(tour.dirty());

    tour.undoStack()->redo();
    EXPECT_EQ(order(), (QStringList{"A"} + imported + QStringList{"B"}));
    EXPECT_EQ(tour.Bkgds()->Count(), 3);
    EXPECT_EQ(background(3).pixel(10, 10), QColor(Qt::green).rgb());
}

TEST_F(ImageImportTest, AnEmptyBeforeKeyAppends) {
    import({picture("1.png", {64, 48}, Qt::red)}, Mode::Centre, QString());
    ASSERT_EQ(order().size(), 3);
    EXPECT_EQ(order().mid(0, 2), (QStringList{"A", "B"}));
}

TEST_F(ImageImportTest, IdenticalPicturesShareOneBackgroundAlsoWithTheToursOwn) {
    // The same pixels in two formats are one picture.
    const QString first = picture("first.png", {64, 48}, Qt::red);
    const QString copy = picture("copy.bmp", {64, 48}, Qt::red, "BMP");
    const QString other = picture("other.png", {64, 48}, Qt::green);
    import({first, other, copy}, Mode::Centre, "B");
    ASSERT_EQ(tour.slides()->Count(), 5);
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
    const QString shared = tour.slides()->Item(2)->bkImageRef();
    EXPECT_EQ(tour.slides()->Item(4)->bkImageRef(), shared);
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 2);

    // A later import of the same picture shares the background already stored.
    import({picture("again.png", {64, 48}, Qt::red)}, Mode::Centre, QString());
    EXPECT_EQ(tour.Bkgds()->Count(), 2);
    EXPECT_EQ(tour.slides()->Item(6)->bkImageRef(), shared);
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 3);

    tour.undoStack()->undo();
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 2);
    tour.undoStack()->undo();
    EXPECT_EQ(tour.Bkgds()->Count(), 0);
}

TEST_F(ImageImportTest, PicturesOfAnotherSizeAreCentredOrScaledOnTheSlideColour) {
    const QRgb slideColour = QColor(0, 0, 255).rgb();
    const QRgb red = QColor(Qt::red).rgb();
    const QString small = picture("small.png", {32, 16}, Qt::red);
    const QString wide = picture("wide.png", {128, 48}, Qt::red);

    import({small, wide}, Mode::Centre, QString());
    const QImage centredSmall = background(3);
    EXPECT_EQ(centredSmall.size(), QSize(64, 48));
    EXPECT_EQ(centredSmall.pixel(32, 24), red);
    EXPECT_EQ(centredSmall.pixel(16, 16), red);          // its top-left corner
    EXPECT_EQ(centredSmall.pixel(15, 16), slideColour);  // just outside
    EXPECT_EQ(centredSmall.pixel(16, 15), slideColour);
    EXPECT_EQ(centredSmall.pixel(47, 31), red);
    EXPECT_EQ(centredSmall.pixel(48, 32), slideColour);
    // The wider picture is cut: it covers the whole slide.
    EXPECT_EQ(background(4).pixel(0, 0), red);
    EXPECT_EQ(background(4).pixel(63, 47), red);

    import({small, wide}, Mode::Scale, QString());
    // 32 × 16 grows to 64 × 32, centred with bands above and below.
    const QImage scaledSmall = background(5);
    EXPECT_EQ(scaledSmall.pixel(0, 8), red);
    EXPECT_EQ(scaledSmall.pixel(63, 39), red);
    EXPECT_EQ(scaledSmall.pixel(0, 7), slideColour);
    EXPECT_EQ(scaledSmall.pixel(63, 40), slideColour);
    // 128 × 48 shrinks to 64 × 24.
    const QImage scaledWide = background(6);
    EXPECT_EQ(scaledWide.pixel(0, 12), red);
    EXPECT_EQ(scaledWide.pixel(63, 35), red);
    EXPECT_EQ(scaledWide.pixel(32, 11), slideColour);
    EXPECT_EQ(scaledWide.pixel(32, 36), slideColour);
}

TEST_F(ImageImportTest, AFileThatDoesNotDecodeIsLeftOutAndTheOthersGoIn) {
    const QString good = picture("good.png", {64, 48}, Qt::red);
    QFile source(picture("whole.png", {64, 48}, Qt::green));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The header reads; the data stops short.
    const QString truncated = textFile("truncated.png", source.read(60));

    EXPECT_EQ(import({truncated, good}, Mode::Centre, QString()), QStringList{truncated});
    EXPECT_EQ(tour.slides()->Count(), 3);

    // Nothing readable at all: no command.
    ImageImport::Built none = ImageImport::command(
        tour, ImageImport::prepare({truncated}, ImageImport::settingsFor(tour, Mode::Centre)), {});
    EXPECT_FALSE(none.command);
    EXPECT_EQ(none.unreadable, QStringList{truncated});
}

TEST_F(ImageImportTest, AStoppedPreparationGivesNothing) {
    const QStringList files(20, picture("1.png", {64, 48}, Qt::red));
    std::atomic<bool> stop = false;
    int calls = 0;
    ImageImport::Settings settings = ImageImport::settingsFor(tour, Mode::Centre);
    settings.threads = 2;
    const auto prepared = ImageImport::prepare(
        files, settings,
        [&](int done, int total) {
            EXPECT_EQ(total, 20);
            EXPECT_LE(done, total);
            if (++calls == 3) stop = true;
        },
        &stop);
    EXPECT_TRUE(prepared.empty());
    EXPECT_LT(calls, 20);
}

TEST_F(ImageImportTest, TheFilterOffersTheCommonFormatsQtReads) {
    const QString filter = ImageImport::filter();
    EXPECT_TRUE(filter.startsWith("Images (*.png *.jpg *.jpeg *.bmp"));
    EXPECT_TRUE(ImageImport::hasImageSuffix("/x/Capture.PNG"));
    EXPECT_TRUE(ImageImport::hasImageSuffix("/x/photo.jpeg"));
    EXPECT_FALSE(ImageImport::hasImageSuffix("/x/tour.plr"));
    EXPECT_FALSE(ImageImport::hasImageSuffix("/x/png"));
}

}  // namespace
