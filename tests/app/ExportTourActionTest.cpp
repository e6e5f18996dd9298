#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/ExportTourAction.h"
#include "app/TemplateChoice.h"
#include "app/TourFileActions.h"
#include "app/general.h"
#include "common/ModifiedTour.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "frmMainFixture.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
using Icon = MessageBoxes::Icon;

// A saved two-slide tour as CurrentTour, a template beside it, and the command.
class ExportTourActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tourFile = dir.filePath("demo.plr");
        templatePath = dir.filePath("modele/script.txt");
        QDir(dir.path()).mkpath("modele");
        write(templatePath, "<html><script><%SLIDES%></script></html>");
        TemplateSetting::store(templatePath);

        CurrentTour = makeTour(QString());
        ASSERT_TRUE(TourFile::write(*CurrentTour, tourFile));
    }
    void TearDown() override {
        CurrentTour.reset();
        TemplateSetting::remove();
    }

    // The fixture's two slides, each with a balloon, as a tour of the file `fileName` (none:
    // never saved), after `change` went into it.
    static std::unique_ptr<Tour> makeTour(const QString& fileName,
                                          const std::function<void(TourBuilder&)>& change = {}) {
        TourBuilder build;
        build.setSizeX(40);
        build.setSizeY(30);
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        CaptureRecorder recorder(build.tour());
        for (int i = 0; i < 2; ++i) {
            Slide* s = recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
            build.balloon(s).setRtfText("Bulle");
            build.balloon(s).setVisible(true);
        }
        if (change) change(build);
        build.setFileName(fileName);
        return build.finish();
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    bool runCommand() {
        return ExportTourAction(
                   nullptr,
                   [this](const QUrl& url) {
                       opened << url;
                       return openSucceeds;
                   },
                   [] { TourFileActions(nullptr).SaveTourFile(false); })
            .run();
    }

    QString folder() const { return dir.filePath("demo"); }
    QString page() const { return dir.filePath("demo/demo.htm"); }

    QTemporaryDir dir;
    QString tourFile;
    QString templatePath;
    QList<QUrl> opened;
    bool openSucceeds = true;
};

TEST_F(ExportTourActionTest, ExportsThenOffersTheBrowser) {
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Yes};
    EXPECT_TRUE(runCommand());
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, "Génération du tour avec le modèle :\r\n" + templatePath);
    EXPECT_EQ(boxes.shown()[0].title, "Pelorama");
    EXPECT_EQ(boxes.shown()[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Question);
    EXPECT_EQ(boxes.shown()[1].text, "Voulez-vous voir le Tour HTML dans le navigateur ?");
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(page())});
    EXPECT_TRUE(QFileInfo(page()).isFile());
    EXPECT_TRUE(ExportFolder::isMarked(folder()));
    EXPECT_FALSE(CurrentTour->dirty());
}

// A modified tour is saved first when the author says so; a tour never saved asks for
// its file.
TEST_F(ExportTourActionTest, AModifiedTourIsSavedThenExportedOrNotAtAll) {
    markModified(*CurrentTour);
    {
        ScriptedMessageBoxes boxes{Answer::Cancel};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  "Présentation modifiée. Il faut la sauvegarder avant exportation !");
        EXPECT_EQ(boxes.shown()[0].buttons, Buttons::OkCancel);
        EXPECT_EQ(boxes.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(boxes.shown()[0].captions.value(Answer::Ok), "Enregistrer puis exporter");
        EXPECT_EQ(boxes.shown()[0].captions.value(Answer::Cancel), "Annuler");
    }
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(CurrentTour->dirty());
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok, Answer::No};
        runCommand();
        EXPECT_EQ(boxes.shown().size(), 3);
    }
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_TRUE(QFileInfo(page()).isFile());

    // Never saved: the save asks where, and a cancelled save exports nothing.
    CurrentTour = makeTour(QString());
    markModified(*CurrentTour);
    TestDialogs dialogs;
    dialogs.cancel();
    dialogs.chooseFile(ScriptedDialogs::Kind::Save, dir.filePath("nouveau.plr"));
    {
        ScriptedMessageBoxes boxes{Answer::Ok};
        runCommand();
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok, Answer::No};
        runCommand();
        EXPECT_EQ(boxes.shown().size(), 3);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("nouveau/nouveau.htm")).isFile());
}

TEST_F(ExportTourActionTest, DecliningTheTemplateQuestionExportsNothing) {
    ScriptedMessageBoxes boxes{Answer::Cancel};
    runCommand();
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// A folder of the author's under the tour's name is never emptied: the author may
// export elsewhere.
TEST_F(ExportTourActionTest, AFolderOfTheAuthorsStaysAndAnotherCanBeChosen) {
    QDir(dir.path()).mkdir("demo");
    write(dir.filePath("demo/lettre.odt"), "à moi");
    const QString refusal = folder() +
                            " contient des fichiers qui ne viennent pas de l'exportation : il est "
                            "laissé tel quel ; choisissez un autre dossier";
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Cancel};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, refusal);
        EXPECT_EQ(boxes.shown()[1].buttons, Buttons::OkCancel);
        EXPECT_EQ(boxes.shown()[1].captions.value(Answer::Ok), "Choisir un autre dossier...");
    }
    TestDialogs dialogs;
    // The folder chosen is refused too: the author chooses again.
    dialogs.chooseFile(ScriptedDialogs::Kind::Folder, dir.path());
    dialogs.chooseFile(ScriptedDialogs::Kind::Folder, dir.filePath("ailleurs/"));
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok, Answer::Ok, Answer::Yes};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 4);
        EXPECT_EQ(boxes.shown()[2].text,
                  dir.path() + " contient le tour ; choisissez un autre dossier");
    }
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].file.title, "Dossier d'exportation");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(dir.filePath("ailleurs/demo.htm"))});
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"lettre.odt"});
}

TEST_F(ExportTourActionTest, AMissingTemplateEmptiesTheSettingUntilOneIsChosen) {
    TemplateSetting::store(dir.filePath("ailleurs/script.txt"));
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text,
                  "Modèle HTML non trouvé : " + dir.filePath("ailleurs/script.txt") +
                      "\r\nExportation abandonnée : l'export précédent est intact.");
        EXPECT_EQ(boxes.shown()[1].icon, Icon::Exclamation);
        EXPECT_EQ(boxes.shown()[1].title, "Pelorama");
    }
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(TemplateSetting::isStored());
    EXPECT_EQ(TemplateSetting::read("défaut"), QString());
    {
        // The next export names the empty template and fails the same way.
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[0].text, "Génération du tour avec le modèle :\r\n");
        EXPECT_TRUE(boxes.shown()[1].text.startsWith("Modèle HTML non trouvé : \r\n"));
    }
    TestDialogs dialogs;
    dialogs.chooseFile(ScriptedDialogs::Kind::Open, templatePath);
    TemplateChoice::run();
    EXPECT_EQ(TemplateSetting::read("défaut"), templatePath);
    ASSERT_EQ(dialogs.asked().size(), 1);
    const Dialogs::FileRequest& asked = dialogs.asked()[0].file;
    EXPECT_EQ(asked.title, "Sélectionner un modèle");
    EXPECT_EQ(asked.filter, "Fichiers scripts|*.txt");
    EXPECT_EQ(asked.defaultSuffix, "txt");
    EXPECT_EQ(asked.initialName, "script.txt");
    // Cancel keeps the choice.
    dialogs.cancel();
    TemplateChoice::run();
    EXPECT_EQ(TemplateSetting::read("défaut"), templatePath);
}

TEST_F(ExportTourActionTest, APageTheDesktopCannotOpenIsReported) {
    openSucceeds = false;
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Yes, Answer::Ok};
    runCommand();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[2].text, "Ouverture du fichier impossible :\r\n" + page());
    EXPECT_EQ(boxes.shown()[2].title, "Erreur !");
    EXPECT_EQ(boxes.shown()[2].icon, Icon::Critical);
}

TEST_F(ExportTourActionTest, ATemplateWithoutPlaceholderIsToldPlainly) {
    write(templatePath, "<html></html>");
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
    EXPECT_TRUE(runCommand());
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text,
              "Le modèle HTML ne contient pas la balise <%SLIDES%> : " + templatePath +
                  "\r\nExportation abandonnée : l'export précédent est intact.");
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::Ok);
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// An unexpected fault goes through the error dialog; given up, the author hears that the
// previous export is untouched.
TEST_F(ExportTourActionTest, AnUnexpectedFaultGivenUpLeavesThePreviousExport) {
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::No};
        runCommand();
    }
    const QByteArray previous = [&] {
        QFile f(page());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(previous.isEmpty());
    // The same tour, saved, with a cursor whose image the tour lacks (a damaged file).
    CurrentTour = makeTour(tourFile, [](TourBuilder& build) {
        Slide* s = build.tour().slides()->Item(1);
        build.slide(s).setMyCursor(std::make_unique<Cursor>(Cursor::State{"987654"}));
        build.slide(s).setHasCursor(true);
    });
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ignore, Answer::Ok};
    EXPECT_FALSE(runCommand());
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(boxes.shown()[2].text, "Exportation abandonnée : l'export précédent est intact.");
    QFile f(page());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"demo", "demo.plr", "modele"}));
}

// "Annuler" or Escape in the progress dialog asks whether to stop.
class InterruptTest : public ExportTourActionTest,
                      public ::testing::WithParamInterface<bool /* Escape */> {
  protected:
    // Stops at the first chance the export gives the dialog.
    void stopSoon() {
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            ASSERT_EQ(dialog->objectName(), "frmExportProgress");
            if (GetParam())
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
    }
};

TEST_P(InterruptTest, YesStopsAndKeepsThePreviousExport) {
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::No};
        runCommand();
    }
    write(dir.filePath("demo/demo.htm"), "précédent");
    stopSoon();
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Yes};
    runCommand();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text, "Interruption de la génération ?");
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[1].icon, Icon::Question);
    // Enter goes on with the export.
    EXPECT_EQ(boxes.shown()[1].safe, Answer::No);
    QFile previous(page());
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "précédent");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"demo", "demo.plr", "modele"}));
}

TEST_P(InterruptTest, NoGoesOn) {
    stopSoon();
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::No, Answer::No};
    runCommand();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[1].text, "Interruption de la génération ?");
    EXPECT_EQ(boxes.shown()[2].text, "Voulez-vous voir le Tour HTML dans le navigateur ?");
    EXPECT_TRUE(QFileInfo(page()).isFile());
}

INSTANTIATE_TEST_SUITE_P(CancelButtonOrEscape, InterruptTest, ::testing::Values(false, true));

// The window's export menu item, button and template item reach the commands.
TEST_F(frmMainFixture, ExportCommandsAreWiredToTheMenuAndTheButton) {
    newTour(1);
    markModified(*CurrentTour);
    window->UpdateControls();
    {
        ScriptedMessageBoxes boxes{Answer::Cancel, Answer::Cancel};
        window->mnu_tour(2)->trigger();
        window->tbrPlayButton(5)->trigger();
        ASSERT_EQ(boxes.shown().size(), 2);
        for (const ShownMessage& m : boxes.shown())
            EXPECT_EQ(m.text, "Présentation modifiée. Il faut la sauvegarder avant exportation !");
    }
    TestDialogs dialogs;
    dialogs.cancel();
    window->mnu_tour(21)->trigger();
    EXPECT_EQ(dialogs.asked().size(), 1);
}

}  // namespace
