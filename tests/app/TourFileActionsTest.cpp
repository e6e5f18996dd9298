#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/TourFileActions.h"
#include "app/general.h"
#include "common/ModifiedTour.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

using Answer = MessageBoxes::Answer;
using Kind = ScriptedDialogs::Kind;

class TourFileActionsTest : public ::testing::Test {
  public:
    void SetUp() override { installTour(); }
    void TearDown() override { CurrentTour.reset(); }

    QString path(const QString& name) const { return dir.filePath(name); }

    static QByteArray fileBytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // CurrentTour: an unmodified tour named "demo", of the file `fileName` (none: never
    // saved), of the version a file of it holds.
    static void installTour(const QString& fileName = QString(),
                            qint16 minor = Tour::ProgramMinor) {
        TourBuilder build;
        build.setMyName("demo");
        build.setFileName(fileName);
        build.setVersion(Tour::ProgramMajor, minor);
        CurrentTour = build.finish();
    }

    void writeVersion(const QString& file, qint16 major, qint16 minor) {
        TourBuilder build;
        build.setVersion(major, minor);
        Storage root = mdlStorage::CreateFileStorage(file, true, true, true);
        TourFormat::SaveTo(build.tour(), root);
        root.Commit(0);
    }

    QTemporaryDir dir;
    TourFileActions commands{nullptr};
};

TEST_F(TourFileActionsTest, FirstSaveOffersTheTitleThenSavesAgainWithoutDialogKeepingABackup) {
    TestDialogs dialogs;
    dialogs.chooseFile(Kind::Save, path("demo.plr"));
    markModified(*CurrentTour);
    QSignalSpy saved(&commands, &TourFileActions::tourSaved);
    commands.SaveTourFile(false);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, Kind::Save);
    const auto& s = dialogs.asked()[0].file;
    EXPECT_EQ(s.initialName, "demo");
    EXPECT_EQ(s.title, "Sauver un Tour");
    EXPECT_EQ(s.filter, "Fichiers Pelorama|*.plr");
    EXPECT_EQ(s.defaultSuffix, "plr");
    EXPECT_EQ(CurrentTour->FileName(), path("demo.plr"));
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(saved.size(), 1);
    const QByteArray first = fileBytes(path("demo.plr"));

    renameTour(*CurrentTour, "changed");
    commands.SaveTourFile(false);  // no dialog scripted: none may be shown
    EXPECT_EQ(fileBytes(path("demo.plr.bak")), first);
    EXPECT_NE(fileBytes(path("demo.plr")), first);
    EXPECT_FALSE(
        QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).join(",").contains(".demo.plr."));
}

TEST_F(TourFileActionsTest, SavingAgainKeepsTheFilesPermissions) {
    installTour(path("shared.plr"));
    markModified(*CurrentTour);
    commands.SaveTourFile(false);
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path("shared.plr"), shared));

    markModified(*CurrentTour);
    commands.SaveTourFile(false);
    EXPECT_EQ(QFile::permissions(path("shared.plr")) & ~(QFile::ReadUser | QFile::WriteUser),
              shared);
}

TEST_F(TourFileActionsTest, AFailedSaveLeavesTheOldFileAndTheTourAsTheyWere) {
    QDir(dir.path()).mkdir("taken.plr");  // a folder where the file should go
    installTour(path("taken.plr"), 2);
    markModified(*CurrentTour);
    ScriptedMessageBoxes boxes{Answer::Yes, Answer::Ok};
    commands.SaveTourFile(false);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text, "Erreur au cours de la sauvegarde de " + path("taken.plr") +
                                         "\r\nun dossier porte ce nom");
    EXPECT_EQ(boxes.shown()[1].icon, MessageBoxes::Icon::Critical);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(CurrentTour->Minor(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(TourFileActionsTest, MissingFolderIsReportedAndNothingIsSaved) {
    installTour(path("nowhere/t.plr"));
    ScriptedMessageBoxes boxes{Answer::Ok};
    commands.SaveTourFile(false);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Le répertoire spécifié n'existe pas.");
    EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Exclamation);
}

TEST_F(TourFileActionsTest, OlderToursAskTheVersionQuestion) {
    writeVersion(path("old.plr"), 0, 2);
    commands.ReadTourFile(path("old.plr"));
    ASSERT_EQ(CurrentTour->Minor(), 2);
    {
        ScriptedMessageBoxes boxes{Answer::No};
        commands.SaveTourFile(false);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, TourFileActions::versionQuestion(0, 2));
        EXPECT_TRUE(boxes.shown()[0].text.contains(
            "(0.2)\r\nCliquer sur :\r\n- Oui pour le mettre à jour (version 0.3, "));
    }
    commands.ReadTourFile(path("old.plr"));
    EXPECT_EQ(CurrentTour->Minor(), 2);
    {
        ScriptedMessageBoxes boxes{Answer::Yes};
        commands.SaveTourFile(false);
    }
    EXPECT_EQ(CurrentTour->Minor(), 3);
    commands.SaveTourFile(false);  // asks nothing now
    {
        writeVersion(path("older.plr"), 0, 1);
        commands.ReadTourFile(path("older.plr"));
        ASSERT_EQ(CurrentTour->Minor(), 1);
        ScriptedMessageBoxes boxes{Answer::Cancel};
        markModified(*CurrentTour);
        commands.SaveTourFile(false);
        EXPECT_TRUE(CurrentTour->dirty());
    }
}

TEST_F(TourFileActionsTest, SaveQuestionAnswers) {
    markModified(*CurrentTour);
    {
        ScriptedMessageBoxes boxes{Answer::Cancel};
        EXPECT_TRUE(commands.SaveIfTourDirty());
        EXPECT_EQ(boxes.shown()[0].text,
                  "Le tour courant a été modifié.\r\nVoulez-vous le sauver ?");
        EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::YesNoCancel);
    }
    {
        ScriptedMessageBoxes boxes{Answer::No};
        EXPECT_FALSE(commands.SaveIfTourDirty());
    }
    {
        // Yes, then the save dialog cancelled: still modified, so the caller stops.
        ScriptedMessageBoxes boxes{Answer::Yes};
        TestDialogs dialogs;
        dialogs.cancel();
        EXPECT_TRUE(commands.SaveIfTourDirty());
    }
    // Undone, the change is gone: nothing to save.
    CurrentTour->undoStack()->undo();
    EXPECT_FALSE(commands.SaveIfTourDirty());
}

struct OpenFailure {
    const char* name;
    std::function<QString(TourFileActionsTest&)> makeFile;  // the path to open
    std::function<QString(const QString&)> message;
};

TEST_F(TourFileActionsTest, FailedOpensReportAndKeepTheTourBeingEdited) {
    const OpenFailure failures[] = {
        {"missing file", [](TourFileActionsTest& t) { return t.path("absent.plr"); },
         [](const QString& p) {
             return "Erreur à l'ouverture de " + p + " : fichier introuvable";
         }},
        {"newer version",
         [](TourFileActionsTest& t) {
             t.writeVersion(t.path("new.plr"), 0, 4);
             return t.path("new.plr");
         },
         [](const QString& p) {
             return "Fichier non lisible : version postérieure à celle du programme !\r\n" + p;
         }},
        {"empty file",
         [](TourFileActionsTest& t) {
             QFile(t.path("empty.plr")).open(QIODevice::WriteOnly);
             return t.path("empty.plr");
         },
         [](const QString& p) { return p + " n'est pas un tour Pelorama"; }},
        {"compound file without a tour",
         [](TourFileActionsTest& t) {
             mdlStorage::CreateFileStorage(t.path("bare.plr"), true, true, true).Commit(0);
             return t.path("bare.plr");
         },
         [](const QString& p) { return p + " n'est pas un tour Pelorama"; }},
        {"text file",
         [](TourFileActionsTest& t) {
             QFile text(t.path("notes.plr"));
             text.open(QIODevice::WriteOnly);
             text.write("Ceci n'est pas un tour.\n");
             return t.path("notes.plr");
         },
         [](const QString& p) { return p + " n'est pas un tour Pelorama"; }},
        {"picture",
         [](TourFileActionsTest& t) {
             QImage picture(20, 20, QImage::Format_RGB32);
             picture.fill(Qt::red);
             picture.save(t.path("image.plr"), "PNG");
             return t.path("image.plr");
         },
         [](const QString& p) { return p + " n'est pas un tour Pelorama"; }},
        {"truncated tour",
         [](TourFileActionsTest& t) {
             const QString file = t.path("coupé.plr");
             EXPECT_TRUE(TourFile::write(*CurrentTour, file));
             QFile cut(file);
             cut.resize(cut.size() / 2);
             return file;
         },
         [](const QString& p) {
             // The reader's own line: one line, French, naming the file, no number.
             const QString line = TourFile::read(p).error;
             EXPECT_TRUE(line.startsWith(p + " ")) << line.toStdString();
             EXPECT_FALSE(line.contains('\n'));
             EXPECT_FALSE(line.contains("Erreur -"));
             return line;
         }},
    };
    for (const OpenFailure& f : failures) {
        SCOPED_TRACE(f.name);
        Tour* before = CurrentTour.get();
        const QString file = f.makeFile(*this);
        ScriptedMessageBoxes boxes{Answer::Ok};
        commands.ReadTourFile(file);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, f.message(file));
        EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(CurrentTour.get(), before);
    }
}

TEST_F(TourFileActionsTest, OpenAsksToSaveFirstAndAcceptsAQuotedPath) {
    writeVersion(path("a b.plr"), 0, 3);
    markModified(*CurrentTour);
    QSignalSpy opened(&commands, &TourFileActions::tourOpened);
    {
        ScriptedMessageBoxes boxes{Answer::Cancel};
        commands.ReadTourFile("\"" + path("a b.plr") + "\"");
        EXPECT_EQ(opened.size(), 0);
    }
    ScriptedMessageBoxes boxes{Answer::No};
    commands.ReadTourFile("\"" + path("a b.plr") + "\"");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(CurrentTour->FileName(), path("a b.plr"));
    EXPECT_FALSE(CurrentTour->dirty());
}

TEST_F(TourFileActionsTest, OpenDialogCancelledChangesNothing) {
    TestDialogs dialogs;
    dialogs.cancel();
    Tour* before = CurrentTour.get();
    commands.ReadTourFile("");
    EXPECT_EQ(CurrentTour.get(), before);
    EXPECT_EQ(dialogs.asked()[0].file.title, "Ouvrir un Tour");
    EXPECT_EQ(dialogs.asked()[0].kind, Kind::Open);
}

}  // namespace
