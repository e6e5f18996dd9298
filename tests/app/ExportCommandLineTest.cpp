#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "common/ProgramRun.h"
#include "export/ExportFolder.h"
#include "model/TourBuilder.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

class ExportCommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tourFile = dir.filePath("démo.plr");
        TourBuilder build;
        Tour& tour = build.tour();
        build.setSizeX(32);
        build.setSizeY(24);
        QImage screen(32, 24, QImage::Format_RGB32);
        screen.fill(Qt::darkGreen);
        CaptureRecorder recorder(tour);
        for (int i = 0; i < 2; ++i) {
            Slide* s = recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
            build.note(s).setRtfText("Note");
            build.note(s).setVisible(true);
        }
        ASSERT_TRUE(TourFile::write(tour, tourFile));
        templatePath = dir.filePath("modele.txt");
        write(templatePath, "<p><%SLIDES%></p>");
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    ProgramRun pelorama(const QStringList& args) { return runProgram(args, environment); }

    QString folder() const { return dir.filePath("démo"); }

    QTemporaryDir dir;
    QString tourFile;
    QString templatePath;
    QProcessEnvironment environment = programEnvironment(dir.filePath("config"));
};

TEST_F(ExportCommandLineTest, ExportsBesideTheTourAndTellsItsProgress) {
    const ProgramRun r = pelorama({"--export", tourFile, "--template", templatePath});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.outText().trimmed(), folder() + "/démo.htm");
    EXPECT_TRUE(r.err.contains("Diapositive 1 / 2\nDiapositive 2 / 2\n")) << r.err.toStdString();
    EXPECT_TRUE(ExportFolder::isMarked(folder()));
    QFile page(folder() + "/démo.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().startsWith("<p>slides[0]=\""));
    EXPECT_EQ(QDir(folder()).entryList({"*_n.png"}).size(), 2);
}

TEST_F(ExportCommandLineTest, UsesTheDefaultTemplateAndItsPlayer) {
    const ProgramRun r = pelorama({"--export", tourFile, "--out", dir.filePath("sortie/tour")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString out = dir.filePath("sortie/tour");
    EXPECT_TRUE(QFileInfo(out + "/player.js").isFile());
    EXPECT_TRUE(QFileInfo(out + "/player.css").isFile());
    EXPECT_FALSE(QFileInfo::exists(out + "/script.txt"));
    QFile page(out + "/démo.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("slideTexts[1]=[\"Note\",\"\"];")) << html.constData();
    EXPECT_FALSE(html.contains("<%"));
}

TEST_F(ExportCommandLineTest, ATrailingSlashNamesTheSameFolder) {
    const ProgramRun r =
        pelorama({"--export", tourFile, "--template", templatePath, "--out", folder() + "/"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.outText().trimmed(), folder() + "/démo.htm");
    // Once more into its own export.
    EXPECT_EQ(
        pelorama({"--export", tourFile, "--template", templatePath, "--out", folder() + "/"}).code,
        0);
}

TEST_F(ExportCommandLineTest, FailuresEndWithTheirFrenchMessage) {
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    write(dir.filePath("vide.txt"), "pas de balise");
    const Case cases[] = {
        {{"--export", tourFile, "--template", dir.filePath("absent.txt")},
         1,
         "Modèle HTML non trouvé : " + dir.filePath("absent.txt") + "\n"},
        {{"--export", tourFile, "--template", dir.filePath("vide.txt")}, 1, "<%SLIDES%>"},
        {{"--export", dir.filePath("absent.plr")}, 1, "absent.plr"},
        {{"--export"}, 2, "Arguments incorrects"},
        {{"--export", tourFile, "--bavard"}, 2, "Arguments incorrects"},
        // Gone: nothing replaces a folder of the author's.
        {{"--export", tourFile, "--force"}, 2, "Arguments incorrects"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = pelorama(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    const ProgramRun help = pelorama({"--help"});
    EXPECT_TRUE(help.out.contains("--export FICHIER.plr"));
}

}  // namespace
