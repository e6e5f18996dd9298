#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ExportGuideAction.h"
#include "app/SavedTourTest.h"
#include "app/general.h"
#include "common/FileBytes.h"
#include "common/ProgramRun.h"
#include "common/ProgressAnnuler.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "export/ExportFolder.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// A saved tour of two shown slides with a balloon each, and a masked one.
class GuideExportTest : public SavedTourTest {
  protected:
    void SetUp() override {
        TourBuilder build;
        build.setSizeX(40);
        build.setSizeY(30);
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        CaptureRecorder recorder(build.tour());
        for (const char* text : {"Première bulle", "Bulle masquée", "Dernière bulle"}) {
            Slide* s = recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
            build.balloon(s).setRtfText(text);
            build.balloon(s).setVisible(true);
            build.slide(s).setMasked(QString(text).contains("masquée"));
        }
        // Unnamed: the guide takes its title from the file.
        build.setMyName("");
        saveAsCurrent(build);
    }

    static void write(const QString& path, const QByteArray& bytes) { writeBytes(path, bytes); }
    static QByteArray read(const QString& path) { return readBytes(path); }
};

TEST_F(GuideExportTest, CommandLineWritesTheGuideAndReplacesOnlyItsOwn) {
    const QString pdf = dir.filePath("guide.pdf");
    ProgramRun r = pelorama({"--guide", tourFile, pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.outText().trimmed(), pdf);
    EXPECT_TRUE(r.err.contains("Étape 1 / 2\nÉtape 2 / 2\n")) << r.err.toStdString();
    EXPECT_TRUE(read(pdf).startsWith("%PDF-"));
    // Its own guide is written again.
    r = pelorama({"--guide", tourFile, pdf});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    const QString md = dir.filePath("guide.md");
    r = pelorama({"--guide", tourFile, md});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(read(md).contains("Dernière bulle"));
    EXPECT_TRUE(QFileInfo(dir.filePath("guide_fichiers/etape-2.png")).isFile());

    // A file of the author's stays as it is.
    const QString mine = dir.filePath("notes.html");
    write(mine, "<p>à moi</p>");
    const QStringList before = everything();
    r = pelorama({"--guide", tourFile, mine});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("n'est pas un guide de Pelorama")) << r.err.toStdString();
    EXPECT_EQ(read(mine), "<p>à moi</p>");
    EXPECT_EQ(everything(), before);
}

TEST_F(GuideExportTest, CommandLineExitCodes) {
    QDir(dir.path()).mkdir("autre_fichiers");
    write(dir.filePath("autre_fichiers/photo.png"), "à moi");
    struct Case {
        QStringList args;
        int code;
        const char* words;
    };
    const Case cases[] = {
        {{"--guide"}, 2, "Arguments incorrects pour --guide"},
        {{"--guide", tourFile}, 2, "Arguments incorrects pour --guide"},
        {{"--guide", tourFile, dir.filePath("g.pdf"), "x"}, 2, "Arguments incorrects"},
        {{"--guide", tourFile, dir.filePath("g.txt")}, 2, "PDF (.pdf), Markdown (.md) ou HTML"},
        {{"--guide", dir.filePath("absent.plr"), dir.filePath("g.pdf")}, 1, ""},
        {{"--guide", tourFile, dir.filePath("autre.md")}, 1, "ne viennent pas de l'exportation"},
        {{"--guide", tourFile, dir.filePath("démo.plr/g.pdf")}, 1, "Exportation impossible"},
    };
    const QStringList before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = pelorama(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.words)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(GuideExportTest, EditorWritesWhereTheAuthorChose) {
    TestDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("pas à pas.html"));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(ExportGuideAction(nullptr).run());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    ASSERT_EQ(dialogs.asked().size(), 1);
    const Dialogs::FileRequest& asked = dialogs.asked()[0].file;
    EXPECT_EQ(asked.title, "Exporter un guide");
    EXPECT_EQ(asked.filter, "PDF|*.pdf|Markdown|*.md|HTML|*.html");
    EXPECT_EQ(asked.initialName, "démo.pdf");
    EXPECT_EQ(asked.initialDir, dir.path());
    const QByteArray page = read(dir.filePath("pas à pas.html"));
    EXPECT_TRUE(page.contains("<h1>démo</h1>")) << page.constData();
    EXPECT_TRUE(page.contains("src=\"pas%20%C3%A0%20pas_fichiers/etape-1.png\""))
        << page.constData();
    EXPECT_TRUE(ExportFolder::isMarked(dir.filePath("pas à pas_fichiers")));

    // A file of the author's is replaced once chosen: the file dialog asked.
    write(dir.filePath("notes.md"), "à moi");
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("notes.md"));
    ExportGuideAction(nullptr).run();
    EXPECT_TRUE(read(dir.filePath("notes.md")).contains("Première bulle"));

    // Cancelled: nothing is written.
    const QStringList before = everything();
    dialogs.cancel();
    ExportGuideAction(nullptr).run();
    EXPECT_EQ(everything(), before);
}

TEST_F(GuideExportTest, EditorTellsARefusalAndChangesNothing) {
    QDir(dir.path()).mkdir("guide_fichiers");
    write(dir.filePath("guide_fichiers/photo.png"), "à moi");
    const QStringList before = everything();
    TestDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("guide.md"));
    ScriptedMessageBoxes boxes{Answer::Ok};
    ExportGuideAction(nullptr).run();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              dir.filePath("guide_fichiers") +
                  " contient des fichiers qui ne viennent pas de l'exportation : il est laissé "
                  "tel quel ; choisissez un autre dossier\r\nLe guide n'a pas été écrit.");
    EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(read(dir.filePath("guide_fichiers/photo.png")), "à moi");
}

TEST_F(GuideExportTest, EditorsAnnulerStopsTheGuideWithNothingChanged) {
    // An earlier guide of ours stays as it was.
    TestDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("guide.md"));
    ExportGuideAction(nullptr).run();
    // Told apart from what a finished guide would write.
    QByteArray earlier = read(dir.filePath("guide.md"));
    ASSERT_FALSE(earlier.isEmpty());
    earlier += "\nÀ la main.\n";
    write(dir.filePath("guide.md"), earlier);
    const QStringList before = everything();

    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("guide.md"));
    bool pressed = false;
    pressAnnulerWhenShown(pressed);
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(ExportGuideAction(nullptr).run());
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(read(dir.filePath("guide.md")), earlier);
    EXPECT_EQ(everything(), before);
}

}  // namespace
