#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "app/ExportTourAction.h"
#include "app/general.h"
#include "common/ChildProcess.h"
#include "common/TestMessageBoxes.h"
#include "export/TemplateSetting.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// A tour of `slides` captures of noise: their PNG files do not shrink, so that a few
// fill a small disk.
void writeTour(const QString& path, int slides) {
    Tour tour;
    tour.Init();
    tour.setSizeX(200);
    tour.setSizeY(150);
    CaptureRecorder recorder(tour);
    QRandomGenerator noise(slides);
    for (int i = 0; i < slides; ++i) {
        QImage screen(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) screen.setPixel(x, y, noise.generate() | 0xFF000000);
        recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
    }
    ASSERT_TRUE(TourFile::write(tour, path));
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

// A disk of 1 MB of its own: a tmpfs mounted in a private mount namespace, which an
// ordinary user may make inside a user namespace of their own. False where the system
// allows neither.
bool mountSmallDisk(const QString& folder) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid != 0 && ::unshare(CLONE_NEWUSER) != 0) return false;
    if (uid != 0) {
        const auto put = [](const char* file, const QByteArray& text) {
            const int fd = ::open(file, O_WRONLY);
            if (fd < 0) return;
            (void)::write(fd, text.constData(), size_t(text.size()));
            ::close(fd);
        };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1");
        put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
    }
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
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
TEST_F(ExportDiskFullTest, TheEditorSaysSoAndKeepsThePreviousExport) {
    const QString disk = dir.filePath("disque");
    const ChildRun run = runInChild([&]() -> QByteArray {
        if (!mountSmallDisk(disk)) return "skip";
        TemplateSetting::store(templatePath);
        QByteArray out;
        // Both tours stay where they are and export as "petit.plr" of the small disk,
        // so that the disk holds the exports alone.
        const auto exportTour = [&](const char* name) {
            TourFile::ReadResult read = TourFile::read(dir.filePath(name));
            if (!read.tour) return QString("illisible");
            CurrentTour = std::move(read.tour);
            CurrentTour->setFileName(disk + "/petit.plr");
            ScriptedMessageBoxes boxes{Answer::Ok, Answer::No, Answer::Ok};
            ExportTourAction(nullptr, [](const QUrl&) { return true; }).run();
            CurrentTour.reset();
            QStringList texts;
            for (const ShownMessage& m : boxes.shown()) texts << m.text;
            return texts.join(" | ");
        };
        exportTour("petit.plr");
        const QString before = listing(disk + "/petit");
        const QString texts = exportTour("gros.plr");
        out += texts.toUtf8() + "\n@@\n" + before.toUtf8() + "\n@@\n" +
               listing(disk + "/petit").toUtf8() + "\n@@\n" +
               QDir(disk)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(' ')
                   .toUtf8();
        return out;
    });
    ASSERT_TRUE(run.exited);
    if (run.output == "skip") GTEST_SKIP() << "no private mount here";
    const QList<QByteArray> parts = run.output.split('@');
    ASSERT_GE(parts.size(), 7) << run.output.constData();
    const QString texts = QString::fromUtf8(parts[0]);
    EXPECT_TRUE(texts.contains("| Exportation impossible : disque plein : " + disk + "/petit/"))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains("Erreur ")) << "the error dialog came up";
    EXPECT_FALSE(parts[2].trimmed().isEmpty());
    EXPECT_EQ(parts[2], parts[4]);
    EXPECT_EQ(parts[6].trimmed(), "petit");
}

}  // namespace
