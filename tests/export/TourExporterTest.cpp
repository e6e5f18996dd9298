#include <QFileInfo>

#include "ExportFixture.h"
#include "export/ExportFolder.h"
#include "frame/PeloramaError.h"

namespace {

using TourExporterTest = ExportFixture;

TEST_F(TourExporterTest, WritesTheWholeFolderAndMarksIt) {
    Slide* s = capture(qRgb(5, 5, 5), QPoint(3, 3));
    showBalloon(s, QRect(2, 2, 30, 30));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_EQ(ExportFolder::state(exportFolder()), ExportFolder::State::Marked);
    QStringList expected{".pelorama-export", "65539_c.gif",     "demo.htm",
                         "demo.txt",         s->key + "_b.png", s->key + "_bk.png"};
    expected.sort();
    EXPECT_EQ(entries(exportFolder()), expected);
    // Nothing is left beside it.
    EXPECT_EQ(entries(dir.path()), QStringList({"demo", "modele"}));
}

TEST_F(TourExporterTest, ReexportingReplacesEverythingTheFolderHeld) {
    capture(qRgb(5, 5, 5));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    writeFile(exported("ajout-de-l-auteur.txt"), "x");
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(exported("ajout-de-l-auteur.txt")));
}

TEST_F(TourExporterTest, AMissingTemplateStillWritesScriptAndImages) {
    capture(qRgb(5, 5, 5));
    templatePath = dir.filePath("absent/script.txt");
    ASSERT_EQ(runExport(), TourExporter::Outcome::TemplateMissing);
    EXPECT_TRUE(QFileInfo::exists(exported("demo.txt")));
    EXPECT_FALSE(QFileInfo::exists(exported("demo.htm")));
    EXPECT_EQ(ExportFolder::state(exportFolder()), ExportFolder::State::Marked);
}

// An earlier export with a file of the author's and a link out of the folder.
class PreviousExportTest : public ExportFixture {
  protected:
    void SetUp() override {
        ExportFixture::SetUp();
        capture(qRgb(5, 5, 5));
        ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
        before = entries(exportFolder());
        pageBefore = readFile(exported("demo.htm"));
        outside = dir.filePath("precieux");
        QDir(dir.path()).mkpath("precieux");
        writeFile(outside + "/garder.txt", "à garder");
        ASSERT_TRUE(QFile::link(outside, exported("lien")));
        before << "lien";
        before.sort();
        capture(qRgb(9, 9, 9));
    }

    void expectPreviousExportIntact() {
        EXPECT_EQ(entries(exportFolder()), before);
        EXPECT_EQ(readFile(exported("demo.htm")), pageBefore);
        EXPECT_EQ(readFile(outside + "/garder.txt"), "à garder");
        EXPECT_EQ(entries(dir.path()), QStringList({"demo", "modele", "precieux"}));
    }

    QStringList before;
    QByteArray pageBefore;
    QString outside;
};

TEST_F(PreviousExportTest, AnInterruptedExportLeavesItAsItWas) {
    int calls = 0;
    EXPECT_EQ(runExport([&](int done, int total) {
                  EXPECT_EQ(total, 2);
                  EXPECT_EQ(done, ++calls);
                  return done < 1;
              }),
              TourExporter::Outcome::Interrupted);
    EXPECT_EQ(calls, 1);
    expectPreviousExportIntact();
}

TEST_F(PreviousExportTest, AFailedExportLeavesItAsItWas) {
    Slide* last = capture(qRgb(7, 7, 7));
    showNote(last, QRect(1, 1, 10, 10));
    renderer.failure = PeloramaError(ErrNo::DiskFull, "test", "plein");
    EXPECT_THROW(runExport(), PeloramaError);
    expectPreviousExportIntact();
}

TEST_F(PreviousExportTest, ATemplateWithoutPlaceholderFailsBeforeAnything) {
    writeFile(templatePath, "<html></html>");
    int calls = 0;
    EXPECT_THROW(runExport([&](int, int) { return ++calls > 0; }), PeloramaError);
    EXPECT_EQ(calls, 0);
    expectPreviousExportIntact();
}

TEST_F(PreviousExportTest, ALinkInTheOldExportGoesWithoutItsTarget) {
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_FALSE(QFileInfo(exported("lien")).isSymLink());
    EXPECT_EQ(readFile(outside + "/garder.txt"), "à garder");
    EXPECT_EQ(entries(dir.path()), QStringList({"demo", "modele", "precieux"}));
}

TEST(ExportFolderTest, TellsOwnFoldersFromOthers) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("demo");
    EXPECT_EQ(ExportFolder::state(folder), ExportFolder::State::Absent);
    QDir(dir.path()).mkdir("demo");
    EXPECT_EQ(ExportFolder::state(folder), ExportFolder::State::Unmarked);
    ExportFolder::mark(folder);
    EXPECT_EQ(ExportFolder::state(folder), ExportFolder::State::Marked);
    // A link to a marked folder is still not a folder of ours to replace.
    ASSERT_TRUE(QFile::link(folder, dir.filePath("lien")));
    EXPECT_EQ(ExportFolder::state(dir.filePath("lien")), ExportFolder::State::Unmarked);
    QFile file(dir.filePath("fichier"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(ExportFolder::state(dir.filePath("fichier")), ExportFolder::State::Unmarked);

    EXPECT_EQ(ExportFolder::forTour("/home/jo/Mes tours/démo.v2.plr"),
              "/home/jo/Mes tours/démo.v2");
}

}  // namespace
