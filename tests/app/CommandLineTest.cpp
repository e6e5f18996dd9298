#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProgramRun {
    int code;
    QByteArray out;
    QString err;
};

ProgramRun pelorama(const QStringList& args) {
    QProcess p;
    p.start(PELORAMA_BINARY, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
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
    EXPECT_TRUE(r.out.contains("--info"));
    EXPECT_TRUE(r.out.contains("--from-images"));
}

TEST_F(CommandLineTest, ToursBuiltFromImagesDescribeThemselves) {
    const QString out = dir.filePath("Ma démo.plr");
    const ProgramRun built = pelorama({"--from-images", out, image("a.png", {120, 90}, Qt::red),
                                       image("b.bmp", {120, 90}, Qt::green, "BMP"),
                                       image("c.jpg", {120, 90}, Qt::blue, "JPEG")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();

    const ProgramRun info = pelorama({"--info", out});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QJsonObject tour = QJsonDocument::fromJson(info.out).object();
    EXPECT_EQ(tour["myName"].toString(), "Ma démo");
    EXPECT_EQ(tour["major"].toInt(), 0);
    EXPECT_EQ(tour["minor"].toInt(), 3);
    EXPECT_EQ(tour["SizeX"].toInt(), 120);
    EXPECT_EQ(tour["SizeY"].toInt(), 90);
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
        EXPECT_EQ(bg["width"].toInt(), 120);
        EXPECT_EQ(bg["thumbWidth"].toInt(), 80);
        EXPECT_EQ(bg["thumbHeight"].toInt(), 60);
        EXPECT_TRUE(slide["balloon"].toObject().contains("text"));
    }
}

TEST_F(CommandLineTest, RefusedInputsSayWhyAndWriteNothing) {
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    const QString out = dir.filePath("out.plr");
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--from-images", out, image("a.png", {50, 40}, Qt::red),
          image("b.png", {51, 40}, Qt::red)},
         "Taille différente de la première image"},
        {{"--from-images", out, junk.fileName()}, "Image illisible"},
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
    }
}

}  // namespace
