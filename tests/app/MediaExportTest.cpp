#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ExportMediaAction.h"
#include "app/SavedTourTest.h"
#include "app/general.h"
#include "common/FileBytes.h"
#include "common/ProgramRun.h"
#include "common/ProgressAnnuler.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "export/GifExporter.h"
#include "export/VideoExporter.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;
using Kind = ExportMediaAction::Kind;

// A saved tour of two slides, the first with a balloon.
class MediaExportTest : public SavedTourTest {
  protected:
    void SetUp() override {
        TourBuilder build;
        build.setSizeX(40);
        build.setSizeY(30);
        CaptureRecorder recorder(build.tour());
        for (QColor colour : {QColor(Qt::darkCyan), QColor(Qt::darkYellow)}) {
            QImage screen(40, 30, QImage::Format_RGB32);
            screen.fill(colour);
            recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
        }
        Slide* first = build.tour().slides()->Item(1);
        build.balloon(first).setRtfText("Cliquez ici");
        build.balloon(first).setVisible(true);
        saveAsCurrent(build);
    }
};

// The editor offers the tour's name in its folder, writes what the author chose, replaces
// a file the author chose, and writes nothing when the dialog is cancelled.
TEST_F(MediaExportTest, EditorWritesWhereTheAuthorChose) {
    const struct {
        Kind kind;
        const char* title;
        const char* filter;
        const char* offered;
        const char* chosen;
    } cases[] = {
        {Kind::Video, "Exporter en vidéo", "Vidéo MP4 (H.264)|*.mp4|Vidéo WebM (VP9)|*.webm",
         "démo.mp4", "ma vidéo.webm"},
        {Kind::Gif, "Exporter en GIF animé", "GIF animé|*.gif", "démo.gif", "mon image.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestDialogs dialogs;
        dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath(c.chosen));
        {
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(ExportMediaAction(nullptr, c.kind).run());
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        ASSERT_EQ(dialogs.asked().size(), 1);
        const Dialogs::FileRequest& asked = dialogs.asked()[0].file;
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.filter, c.filter);
        EXPECT_EQ(asked.initialName, c.offered);
        EXPECT_EQ(asked.initialDir, dir.path());
        const QString written = dir.filePath(c.chosen);
        EXPECT_TRUE(c.kind == Kind::Video ? VideoExporter::isOwnVideo(written)
                                          : GifExporter::isOwnGif(written));

        // A file of the author's is replaced once chosen: the file dialog asked.
        const QString mine = dir.filePath(c.kind == Kind::Video ? "à moi.mp4" : "à moi.gif");
        writeBytes(mine, "à moi");
        dialogs.chooseFile(ScriptedDialogs::Kind::Save, mine);
        ExportMediaAction(nullptr, c.kind).run();
        EXPECT_NE(readBytes(mine), "à moi");

        const QStringList before = everything();
        dialogs.cancel();
        ExportMediaAction(nullptr, c.kind).run();
        EXPECT_EQ(everything(), before);
    }
}

// A place the export may not touch is told in one box; Annuler stops with nothing changed.
TEST_F(MediaExportTest, EditorTellsARefusalAndAnnulerChangesNothing) {
    QDir(dir.path()).mkdir("dossier.mp4");
    const QStringList before = everything();
    {
        TestDialogs dialogs;
        dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("dossier.mp4"));
        ScriptedMessageBoxes boxes{Answer::Ok};
        ExportMediaAction(nullptr, Kind::Video).run();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, dir.filePath("dossier.mp4") +
                                             " n'est pas un fichier ; choisissez un autre "
                                             "nom\r\nLa vidéo n'a pas été écrite.");
        EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Exclamation);
    }
    EXPECT_EQ(everything(), before);

    for (Kind kind : {Kind::Video, Kind::Gif}) {
        TestDialogs dialogs;
        dialogs.chooseFile(ScriptedDialogs::Kind::Save,
                           dir.filePath(kind == Kind::Video ? "tour.mp4" : "tour.gif"));
        bool pressed = false;
        pressAnnulerWhenShown(pressed);
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(ExportMediaAction(nullptr, kind).run());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_TRUE(pressed);
        EXPECT_EQ(everything(), before);
    }
}

// The command line: the file's path on the standard output, the reason and the exit code
// for everything it refuses.
TEST_F(MediaExportTest, CommandLine) {
    const QString video = dir.filePath("tour.webm");
    ProgramRun r = pelorama({"--video", tourFile, video, "--fps", "10"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.outText().trimmed(), video);
    EXPECT_TRUE(r.err.contains("Vidéo : 100 %")) << r.err.toStdString();
    EXPECT_TRUE(VideoExporter::isOwnVideo(video));

    const QString gif = dir.filePath("tour.gif");
    r = pelorama({"--gif", tourFile, gif, "--max-size", "1M"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.outText().trimmed(), gif);
    EXPECT_TRUE(r.err.contains("40 × 30 pixels, 10 images par seconde")) << r.err.toStdString();
    EXPECT_TRUE(GifExporter::isOwnGif(gif));
    // Its own files are written again.
    EXPECT_EQ(pelorama({"--gif", tourFile, gif}).code, 0);

    writeBytes(dir.filePath("film.mp4"), "à moi");
    struct Case {
        QStringList args;
        int code;
        const char* words;
    };
    const Case cases[] = {
        {{"--video", tourFile}, 2, "Arguments incorrects pour --video"},
        {{"--video", tourFile, dir.filePath("v.mp4"), "--fps"}, 2, "Arguments incorrects"},
        {{"--video", tourFile, dir.filePath("v.mp4"), "--fps", "0"}, 2, "--fps : de 1 à 60"},
        {{"--video", tourFile, dir.filePath("v.mp4"), "--width", "9"}, 2, "Arguments incorrects"},
        {{"--video", tourFile, dir.filePath("v.avi")}, 2, "MP4 (.mp4) ou WebM (.webm)"},
        {{"--video", tourFile, dir.filePath("film.mp4")}, 1, "n'est pas une vidéo de Pelorama"},
        {{"--video", dir.filePath("absent.plr"), dir.filePath("v.mp4")}, 1, ""},
        {{"--gif", tourFile, dir.filePath("g.png")}, 2, "fichier .gif"},
        {{"--gif", tourFile, dir.filePath("g.gif"), "--width", "20"}, 2, "--width : de 160"},
        {{"--gif", tourFile, dir.filePath("g.gif"), "--max-size", "dix"}, 2, "--max-size"},
        {{"--gif", tourFile, dir.filePath("g.gif"), "--max-size", "100"}, 1, "ne tient pas"},
    };
    const QStringList before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = pelorama(c.args);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.words))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(everything(), before);
    }
    EXPECT_EQ(readBytes(dir.filePath("film.mp4")), "à moi");
}

// On a full disk each output says so, naming the file or folder the author chose, never
// the hidden one being written, and leaves nothing behind.
TEST_F(MediaExportTest, AFullDiskIsToldWithTheAuthorsNames) {
    const QString disk = dir.filePath("disque");
    QDir(dir.path()).mkdir("disque");
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77\n"
        "dd if=/dev/zero of=\"$1/plein\" bs=4k 2>/dev/null\n"
        "for out in tour.gif guide.md; do\n"
        "  case $out in *.gif) option=--gif ;; *) option=--guide ;; esac\n"
        "  \"$2\" $option \"$3\" \"$1/$out\" 2>>\"$4/erreur\" >/dev/null\n"
        "  echo $? >> \"$4/codes\"\n"
        "done\n"
        "ls -A \"$1\" > \"$4/contenu\"\n");
    QProcess p;
    QProcessEnvironment env = environment;
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start("unshare",
            {"-Urm", "sh", "-c", script, "sh", disk, PELORAMA_BINARY, tourFile, dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    if (p.exitCode() == 77 || (p.exitCode() != 0 && p.readAllStandardError().contains("unshare")))
        GTEST_SKIP() << "no private mount here";
    ASSERT_EQ(p.exitCode(), 0);
    const QString said = QString::fromUtf8(readBytes(dir.filePath("erreur")));
    EXPECT_EQ(readBytes(dir.filePath("codes")), "1\n1\n");
    EXPECT_TRUE(said.contains("disque plein : " + disk + "/tour.gif\n")) << said.toStdString();
    EXPECT_TRUE(said.contains("disque plein : " + disk + "/guide_fichiers")) << said.toStdString();
    EXPECT_FALSE(said.contains("pelorama-tmp")) << said.toStdString();
    EXPECT_EQ(readBytes(dir.filePath("contenu")), "plein\n");
}

}  // namespace
