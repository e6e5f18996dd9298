#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app/BuildInfo.h"
#include "common/ProgramRun.h"
#include "imaging/CompressedImage.h"
#include "imaging/ImagingTestImages.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

ProgramRun pelorama(const QStringList& args) {
    return runProgram(args);
}

class CommandLineTest : public ::testing::Test {
  protected:
    QString image(const QString& name, QSize size, QColor color, const char* format = "PNG") {
        QImage img(size, QImage::Format_RGB32);
        img.fill(color);
        const QString file = dir.filePath(name);
        img.save(file, format);
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(CommandLineTest, HelpListsTheTasks) {
    const ProgramRun r = pelorama({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* task : {"--info", "--from-images", "--export", "--capture", "--version"})
        EXPECT_TRUE(r.out.contains(task)) << task;
}

TEST_F(CommandLineTest, VersionIsPrintedWithoutADisplay) {
    const ProgramRun r = pelorama({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QByteArray("Pelorama ") + BuildInfo::Version + "\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(pelorama({"--version", "extra"}).code, 2);
}

TEST_F(CommandLineTest, ToursBuiltFromImagesDescribeThemselves) {
    const QString out = dir.filePath("Ma démo.plr");
    const ProgramRun built = pelorama({"--from-images", out, image("a.png", {160, 120}, Qt::red),
                                       image("b.bmp", {160, 120}, Qt::green, "BMP"),
                                       image("c.jpg", {160, 120}, Qt::blue, "JPEG")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    EXPECT_TRUE(built.err.contains("Images préparées : 3/3")) << built.err.toStdString();

    const ProgramRun info = pelorama({"--info", out});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QJsonObject tour = QJsonDocument::fromJson(info.out).object();
    EXPECT_EQ(tour["myName"].toString(), "Ma démo");
    EXPECT_EQ(tour["major"].toInt(), 0);
    EXPECT_EQ(tour["minor"].toInt(), 3);
    EXPECT_EQ(tour["SizeX"].toInt(), 160);
    EXPECT_EQ(tour["SizeY"].toInt(), 120);
    EXPECT_TRUE(tour["defFont"].toObject().contains("weight"));
    const QJsonArray slides = tour["slides"].toArray();
    const QJsonArray images = tour["bkgImgs"].toArray();
    ASSERT_EQ(slides.size(), 3);
    ASSERT_EQ(images.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject slide = slides[i].toObject();
        const QJsonObject bg = images[i].toObject();
        EXPECT_EQ(slide["key"], bg["key"]);
        EXPECT_EQ(slide["bkImageRef"], bg["key"]);
        EXPECT_TRUE(slide["cursor"].isNull());
        EXPECT_FALSE(slide["Masked"].toBool());
        EXPECT_EQ(bg["refCount"].toInt(), 1);
        EXPECT_EQ(bg["width"].toInt(), 160);
        EXPECT_EQ(bg["thumbWidth"].toInt(), 80);
        EXPECT_EQ(bg["thumbHeight"].toInt(), 60);
        EXPECT_TRUE(slide["balloon"].toObject().contains("text"));
    }
}

// Pictures are prepared on several threads; the slides still come in the order given, and
// pictures that are the same share one stored background.
TEST_F(CommandLineTest, ToursFromImagesKeepTheOrderAndShareIdenticalPictures) {
    const QColor colours[] = {Qt::red, Qt::green, Qt::red, Qt::blue, Qt::green, Qt::red};
    QStringList args{"--from-images", dir.filePath("t.plr")};
    int n = 0;
    for (const QColor& c : colours) args << image(QStringLiteral("%1.png").arg(n++), {128, 100}, c);
    const ProgramRun built = pelorama(args);
    ASSERT_EQ(built.code, 0) << built.err.toStdString();

    const TourFile::ReadResult read = TourFile::read(dir.filePath("t.plr"));
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    EXPECT_EQ(read.tour->Bkgds()->Count(), 3);
    ASSERT_EQ(read.tour->slides()->Count(), 6);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const BkgdImage& bg = read.tour->Bkgds()->Item(read.tour->slides()->Item(i)->bkImageRef());
        const QImage shown =
            CompressedImage{bg.pictureData(), bg.CompressedSize(), bg.OriginalSize()}
                .toPicture()
                .image();
        EXPECT_EQ(QColor(shown.pixel(5, 5)), colours[i - 1]);
    }
    EXPECT_EQ(read.tour->Bkgds()->Item(read.tour->slides()->Item(1)->bkImageRef()).refCount(), 3);
    EXPECT_EQ(read.tour->Bkgds()->Item(read.tour->slides()->Item(2)->bkImageRef()).refCount(), 2);
}

TEST_F(CommandLineTest, RefusedInputsSayWhyAndWriteNothing) {
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    const QString out = dir.filePath("out.plr");
    const QString first = image("a.png", {150, 120}, Qt::red);
    const QByteArray firstBytes = [&] {
        QFile f(first);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--from-images", out, first, image("b.png", {151, 120}, Qt::red)},
         "Taille différente de la première image"},
        {{"--from-images", out, junk.fileName()}, "Image illisible"},
        {{"--from-images", out, image("dot.png", {1, 1}, Qt::red)},
         "Taille d'image impossible pour un tour"},
        {{"--from-images", out, image("low.png", {400, 99}, Qt::red)},
         "Taille d'image impossible pour un tour"},
        {{"--from-images", out, image("wide.bmp", {16385, 100}, Qt::red, "BMP")},
         "Taille d'image impossible pour un tour"},
        // A forgotten output name must not cost the first picture.
        {{"--from-images", first, image("b2.png", {150, 120}, Qt::red)},
         "doit porter l'extension .plr"},
        {{"--info", dir.filePath("absent.plr")}, "Erreur à l'ouverture de"},
        {{"--info", junk.fileName()}, "n'est pas un tour Pelorama"},
        {{"--bogus"}, "Arguments incorrects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = pelorama(c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), firstBytes);
    }
}

// A tour of one slide whose picture is `data` with the sizes given.
void saveTourWithPicture(const QString& file, const QByteArray& data, qint32 originalSize) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setSizeX(200);
    build.setSizeY(100);
    QImage small(80, 60, QImage::Format_RGB32);
    small.fill(Qt::gray);
    const CompressedImage thumb = CompressedImage::fromPicture(Picture::bitmap(small));
    build.addBackground("1", {data, qint32(data.size()), originalSize}, thumb, 1);
    Slide* slide = build.addSlide("1");
    build.slide(slide).Init();
    build.slide(slide).CreateFromCapture("1", nullptr);
    ASSERT_TRUE(TourFile::write(tour, file));
}

// --info reads each picture's size from its first bytes: a small file whose picture would
// inflate to a gibibyte is described without inflating it, or refused in one line when
// its sizes disagree, and neither takes the memory the picture claims.
TEST_F(CommandLineTest, InfoOnAPictureInflatingToAGibibyte) {
    const QByteArray bomb =
        ImagingTestImages::inflatingTo(ImagingTestImages::bitmapHeader(200, 100), qint64(1) << 30);
    const qint32 pictureLength = 54 + 600 * 100;
    saveTourWithPicture(dir.filePath("consistent.plr"), bomb, pictureLength);
    saveTourWithPicture(dir.filePath("claims.plr"), bomb, qint32(1) << 30);

    const ProgramRun described = pelorama({"--info", dir.filePath("consistent.plr")});
    ASSERT_EQ(described.code, 0) << described.err.toStdString();
    const QJsonObject bg =
        QJsonDocument::fromJson(described.out).object()["bkgImgs"].toArray()[0].toObject();
    EXPECT_EQ(bg["width"].toInt(), 200);
    EXPECT_EQ(bg["height"].toInt(), 100);

    const ProgramRun refused = pelorama({"--info", dir.filePath("claims.plr")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, dir.filePath("claims.plr") + " est endommagé : image 1 illisible\n");
    EXPECT_TRUE(refused.out.isEmpty());

    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "kB at most in one run of the program";
}

}  // namespace
