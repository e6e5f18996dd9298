#include <QFileInfo>

#include "ExportFixture.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "frame/PeloramaError.h"
#include "model/SlideEdits.h"
#include "model/TourBuilder.h"

namespace {

using TourExporterTest = ExportFixture;

TEST_F(TourExporterTest, WritesTheWholeFolderAndListsItsFiles) {
    Slide* s = capture(qRgb(5, 5, 5), QPoint(3, 3));
    showBalloon(s, QRect(2, 2, 30, 30));
    writeFile(dir.filePath("modele/player.css"), "p {}");
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    QStringList expected{"65539_c.gif", "demo.htm",          "demo.txt",
                         "player.css",  s->key() + "_b.png", s->key() + "_bk.png"};
    expected.sort();
    QStringList all = QStringList(expected) << ".pelorama-export";
    all.sort();
    EXPECT_EQ(entries(exportFolder()), all);
    QStringList listed;
    ASSERT_TRUE(ExportFolder::listedFiles(exportFolder(), listed));
    listed.sort();
    EXPECT_EQ(listed, expected);
    // Nothing is left beside it.
    EXPECT_EQ(entries(dir.path()), QStringList({"demo", "modele"}));
}

TEST_F(TourExporterTest, ReexportingReplacesItsOwnFilesOnly) {
    Slide* first = capture(qRgb(5, 5, 5));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    // A slide deleted since: its image goes with the old export.
    const QString gone = first->key() + "_bk.png";
    tour.run(SlideEdits::deleteSlide(tour, first->key()));
    capture(qRgb(6, 6, 6));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(exported(gone)));

    writeFile(exported("ajout-de-l-auteur.txt"), "à moi");
    EXPECT_THROW(runExport(), ExportRefused);
    EXPECT_EQ(readFile(exported("ajout-de-l-auteur.txt")), "à moi");
}

TEST_F(TourExporterTest, AMissingTemplateWritesNothing) {
    capture(qRgb(5, 5, 5));
    templatePath = dir.filePath("absent/script.txt");
    try {
        runExport();
        ADD_FAILURE() << "exported without a template";
    } catch (const ExportRefused& e) {
        EXPECT_EQ(e.kind(), ExportRefused::Kind::TemplateMissing);
        EXPECT_EQ(e.description(), "Modèle HTML non trouvé : " + templatePath);
    }
    EXPECT_EQ(entries(dir.path()), QStringList({"modele"}));
}

// Only regular files of the template's folder go with the page; a link could publish
// anything, and a file named like one the export writes would take its place.
TEST_F(TourExporterTest, CompanionsAreRegularFilesThatTakeNoExportName) {
    Slide* s = capture(qRgb(5, 5, 5));
    QDir(dir.path()).mkpath("secret");
    writeFile(dir.filePath("secret/motdepasse.txt"), "123");
    ASSERT_TRUE(
        QFile::link(dir.filePath("secret/motdepasse.txt"), dir.filePath("modele/lien.txt")));
    writeFile(dir.filePath("modele/" + s->key() + "_bk.png"), "pas une image");
    writeFile(dir.filePath("modele/demo.txt"), "pas le script");
    writeFile(dir.filePath("modele/.pelorama-export"), "faux");
    writeFile(dir.filePath("modele/logo.svg"), "<svg/>");

    TourExporter exporter(tour, renderer);
    ASSERT_EQ(exporter.run({exportFolder(), "demo", templatePath, dir.filePath("demo.plr")}),
              TourExporter::Outcome::Done);
    QStringList skipped;
    for (const QString& file : exporter.skippedCompanions()) skipped << QFileInfo(file).fileName();
    skipped.sort();
    EXPECT_EQ(skipped,
              QStringList({".pelorama-export", s->key() + "_bk.png", "demo.txt", "lien.txt"}));
    EXPECT_EQ(readFile(exported("logo.svg")), "<svg/>");
    EXPECT_FALSE(QFileInfo::exists(exported("lien.txt")));
    EXPECT_NE(readFile(exported(s->key() + "_bk.png")), "pas une image");
    EXPECT_NE(readFile(exported("demo.txt")), "pas le script");
    EXPECT_TRUE(ExportFolder::isMarked(exportFolder()));
}

// An earlier export, and a folder of the author's beside it.
class PreviousExportTest : public ExportFixture {
  protected:
    void SetUp() override {
        ExportFixture::SetUp();
        capture(qRgb(5, 5, 5));
        ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
        before = entries(exportFolder());
        pageBefore = readFile(exported("demo.htm"));
        capture(qRgb(9, 9, 9));
    }

    void expectPreviousExportIntact() {
        EXPECT_EQ(entries(exportFolder()), before);
        EXPECT_EQ(readFile(exported("demo.htm")), pageBefore);
        EXPECT_EQ(entries(dir.path()), QStringList({"demo", "modele"}));
    }

    QStringList before;
    QByteArray pageBefore;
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

TEST_F(PreviousExportTest, AnUnusableTemplateFailsBeforeAnything) {
    const QString withoutPlaceholder = templatePath;
    writeFile(withoutPlaceholder, "<html></html>");
    for (const QString& path : {dir.filePath("absent.txt"), withoutPlaceholder}) {
        templatePath = path;
        int calls = 0;
        EXPECT_THROW(runExport([&](int, int) { return ++calls > 0; }), ExportRefused);
        EXPECT_EQ(calls, 0);
        expectPreviousExportIntact();
    }
}

// What a killed export left beside its target goes with the next export, when it is
// ours; a folder of the author's named the same way stays.
TEST_F(PreviousExportTest, TheNextExportRemovesWhatKilledOnesLeft) {
    const QString stale = dir.filePath(".demo.pelorama-tmp-0badf00d");
    QDir(dir.path()).mkpath(stale + "/sub");
    writeFile(stale + "/.pelorama-export",
              "Pelorama: HTML export of a tour. The next export replaces this folder.\n");
    writeFile(stale + "/sub/x.png", "x");
    const QString notOurs = dir.filePath(".demo.pelorama-tmp-12345678");
    QDir(dir.path()).mkpath(notOurs);
    writeFile(notOurs + "/lettre.odt", "à moi");
    // Killed between its marker's removal and its own, or before its marker: empty.
    const QString emptied = dir.filePath(".demo.pelorama-old-0ddba11a");
    QDir(dir.path()).mkpath(emptied);
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(emptied));
    EXPECT_EQ(readFile(notOurs + "/lettre.odt"), "à moi");
}

TEST(ExportFolderTest, ForTourIsBesideTheTourUnderItsName) {
    EXPECT_EQ(ExportFolder::forTour("/home/jo/Mes tours/démo.v2.plr"),
              "/home/jo/Mes tours/démo.v2");
    EXPECT_EQ(ExportFolder::cleanPath("/home/jo/sortie/"), "/home/jo/sortie");
}

}  // namespace

namespace {

// A fault met on a slide names it as the author counts slides, masked ones included.
TEST_F(TourExporterTest, AFaultNamesItsSlide) {
    capture(qRgb(1, 1, 1));
    Slide* masked = capture(qRgb(2, 2, 2));
    build.slide(masked).setMasked(true);
    Slide* broken = capture(qRgb(3, 3, 3));
    build.slide(broken).setBkImageRef("4242");
    try {
        runExport({}, 1);
        ADD_FAILURE() << "exported a slide without its background";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.description(), "Vue 3 : image de fond « 4242 » absente du tour");
    }
    EXPECT_EQ(entries(dir.path()), QStringList({"modele"}));
}

}  // namespace
