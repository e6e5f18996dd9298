#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "app/ExportTourAction.h"
#include "app/general.h"
#include "common/TestMessageBoxes.h"
#include "export/TemplateSetting.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// A tour of `slides` captures of noise: their PNG files do not shrink, so that a few
// fill a small disk. The same count gives the same pictures.
void fillTour(TourBuilder& build, int slides) {
    Tour& tour = build.tour();
    build.setSizeX(200);
    build.setSizeY(150);
    CaptureRecorder recorder(tour);
    QRandomGenerator noise(slides);
    for (int i = 0; i < slides; ++i) {
        QImage screen(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) screen.setPixel(x, y, noise.generate() | 0xFF000000);
        recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
    }
}

void writeTour(const QString& path, int slides) {
    TourBuilder build;
    fillTour(build, slides);
    ASSERT_TRUE(TourFile::write(build.tour(), path));
}

// Every file under a folder, hidden ones too, with its size and a digest of its bytes.
QString listing(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        lines << QDir(root).relativeFilePath(path) + " " +
                     (f.open(QIODevice::ReadOnly) ? QString::number(qHash(f.readAll())) : "-");
    }
    lines.sort();
    return lines.join('\n');
}

class ExportDiskFullTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeTour(dir.filePath("petit.plr"), 1);
        writeTour(dir.filePath("gros.plr"), 12);
        templatePath = dir.filePath("modele/script.txt");
        QDir(dir.path()).mkpath("modele");
        QFile page(templatePath);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><script><%SLIDES%></script></html>");
        QDir(dir.path()).mkpath("disque");
    }

    QTemporaryDir dir;
    QString templatePath;
};

// On the command line: the small tour is exported to the small disk, then the large one
// fills it. The failure says "disque plein", and the first export is left as it was with
// nothing beside it.
TEST_F(ExportDiskFullTest, TheCommandLineSaysSoAndKeepsThePreviousExport) {
    const QString disk = dir.filePath("disque");
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 77\n"
        "\"$2\" --export \"$3\" --template \"$5\" --out \"$1/demo\" >/dev/null 2>&1 || exit 3\n"
        "find \"$1\" -type f -exec md5sum {} + | sort > \"$6/avant\"\n"
        "\"$2\" --export \"$4\" --template \"$5\" --out \"$1/demo\" 2>\"$6/erreur\"\n"
        "echo $? > \"$6/code\"\n"
        "find \"$1\" -type f -exec md5sum {} + | sort > \"$6/apres\"\n"
        "ls -A \"$1\" > \"$6/contenu\"\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start("unshare",
            {"-Urm", "sh", "-c", script, "sh", disk, PELORAMA_BINARY, dir.filePath("petit.plr"),
             dir.filePath("gros.plr"), templatePath, dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    if (p.exitCode() == 77 || (p.exitCode() != 0 && p.readAllStandardError().contains("unshare")))
        GTEST_SKIP() << "no private mount here";
    ASSERT_EQ(p.exitCode(), 0);
    const auto read = [&](const char* name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_EQ(read("code").trimmed(), "1");
    const QStringList lines = read("erreur").trimmed().split('\n');
    EXPECT_TRUE(
        lines.last().startsWith("Exportation impossible : disque plein : " + disk + "/demo/"))
        << read("erreur").toStdString();
    EXPECT_FALSE(read("avant").isEmpty());
    EXPECT_EQ(read("apres"), read("avant"));
    EXPECT_EQ(read("contenu").trimmed(), "demo");
}

// In the editor, the same failure is one plain box naming the reason.
// The editor's side runs in a test program of its own started on the small disk (a fork
// of this one could inherit a lock another thread holds): it exports the small tour, then
// the large one, and writes what it saw to a file for the test below.
TEST(ExportDiskFullEditorRun, ExportsTwiceOnTheSmallDisk) {
    const QString disk = qEnvironmentVariable("PELORAMA_SMALL_DISK");
    const QString tours = qEnvironmentVariable("PELORAMA_DISK_TOURS");
    if (disk.isEmpty() || tours.isEmpty()) GTEST_SKIP() << "started by the test below";
    TemplateSetting::store(tours + "/modele/script.txt");
    // The tours of the files beside, both as "petit.plr" of the small disk, so that the
    // disk holds the exports alone.
    const auto exportTour = [&](int slides) {
        TourBuilder build;
        fillTour(build, slides);
        build.setFileName(disk + "/petit.plr");
        CurrentTour = build.finish();
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::No, Answer::Ok};
        ExportTourAction(nullptr, [](const QUrl&) { return true; }).run();
        CurrentTour.reset();
        QStringList texts;
        for (const ShownMessage& m : boxes.shown()) texts << m.text;
        return texts.join(" | ");
    };
    exportTour(1);
    const QString before = listing(disk + "/petit");
    const QString texts = exportTour(12);
    QFile out(tours + "/resultat");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(texts.toUtf8() + "\n@@\n" + before.toUtf8() + "\n@@\n" +
              listing(disk + "/petit").toUtf8() + "\n@@\n" +
              QDir(disk)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .join(' ')
                  .toUtf8());
}

// In the editor, the same failure is one plain box naming the reason.
TEST_F(ExportDiskFullTest, TheEditorSaysSoAndKeepsThePreviousExport) {
    const QString disk = dir.filePath("disque");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELORAMA_SMALL_DISK", disk);
    env.insert("PELORAMA_DISK_TOURS", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start("unshare", {"-Urm", "sh", "-c",
                        "mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 77\n"
                        "exec \"$2\" --gtest_filter=ExportDiskFullEditorRun.*",
                        "sh", disk, QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(p.waitForFinished(120000));
    if (p.exitCode() == 77 || (p.exitCode() != 0 && p.readAllStandardError().contains("unshare")))
        GTEST_SKIP() << "no private mount here";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
    QFile result(dir.filePath("resultat"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray output = result.readAll();
    const QList<QByteArray> parts = output.split('@');
    ASSERT_GE(parts.size(), 7) << output.constData();
    const QString texts = QString::fromUtf8(parts[0]);
    EXPECT_TRUE(texts.contains("| Exportation impossible : disque plein : " + disk + "/petit/"))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains("Erreur ")) << "the error dialog came up";
    EXPECT_FALSE(parts[2].trimmed().isEmpty());
    EXPECT_EQ(parts[2], parts[4]);
    EXPECT_EQ(parts[6].trimmed(), "petit");
}

}  // namespace
