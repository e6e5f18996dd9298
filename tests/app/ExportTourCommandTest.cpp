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

#include "common/ModifiedTour.h"
#include "app/ExportTourCommand.h"
#include "app/TemplateChoice.h"
#include "app/general.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "frmMainFixture.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
using Icon = MessageBoxes::Icon;

// A saved two-slide tour as CurrentTour, a template beside it, and the command.
class ExportTourCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tourFile = dir.filePath("demo.plr");
        templatePath = dir.filePath("modele/script.txt");
        QDir(dir.path()).mkpath("modele");
        write(templatePath, "<html><script><%SLIDES%></script></html>");
        TemplateSetting::store(templatePath);

        CurrentTour = std::make_unique<Tour>();
        CurrentTour->Init();
        CurrentTour->setSizeX(40);
        CurrentTour->setSizeY(30);
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        CaptureRecorder recorder(*CurrentTour);
        for (int i = 0; i < 2; ++i) {
            Slide* s = recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
            s->myBalloon()->setRtfText("Bulle");
            s->myBalloon()->setVisible(true);
        }
        ASSERT_TRUE(TourFile::write(*CurrentTour, tourFile));
        CurrentTour->setFileName(tourFile);
        CurrentTour->markClean();
    }
    void TearDown() override {
        CurrentTour.reset();
        TemplateSetting::remove();
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    bool runCommand() {
        return ExportTourCommand(nullptr,
                                 [this](const QUrl& url) {
                                     opened << url;
                                     return openSucceeds;
                                 })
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

TEST_F(ExportTourCommandTest, ExportsThenOffersTheBrowser) {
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
    EXPECT_EQ(ExportFolder::state(folder()), ExportFolder::State::Marked);
    EXPECT_FALSE(CurrentTour->dirty());
}

TEST_F(ExportTourCommandTest, AModifiedOrNeverSavedTourIsNotExported) {
    markModified(*CurrentTour);
    {
        ScriptedMessageBoxes boxes{Answer::Ok};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  "Présentation modifiée. Il faut la sauvegarder avant exportation !");
        EXPECT_EQ(boxes.shown()[0].icon, Icon::Exclamation);
    }
    CurrentTour->markClean();
    CurrentTour->setFileName(QString());
    {
        ScriptedMessageBoxes boxes{Answer::Ok};
        runCommand();
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(ExportTourCommandTest, DecliningTheTemplateQuestionExportsNothing) {
    ScriptedMessageBoxes boxes{Answer::Cancel};
    runCommand();
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(ExportTourCommandTest, AFolderThatNoExportMadeIsReplacedOnlyWhenTheAuthorSaysSo) {
    QDir(dir.path()).mkdir("demo");
    write(dir.filePath("demo/lettre.odt"), "à moi");
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::No};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_TRUE(boxes.shown()[1].text.startsWith("Le répertoire " + folder() + " existe déjà"));
        EXPECT_EQ(boxes.shown()[1].buttons, Buttons::YesNo);
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"lettre.odt"});
    }
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Yes, Answer::No};
        runCommand();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("demo/lettre.odt")));
        EXPECT_TRUE(QFileInfo(page()).isFile());
    }
    // Now it is ours: no more question.
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::No};
    runCommand();
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(ExportTourCommandTest, AMissingTemplateEmptiesTheSettingUntilOneIsChosen) {
    TemplateSetting::store(dir.filePath("ailleurs/script.txt"));
    {
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
        runCommand();
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text,
                  "Modèle HTML non trouvé : " + dir.filePath("ailleurs/script.txt") +
                      "\r\nGénération incomplète : fichier HTML non créé.");
        EXPECT_EQ(boxes.shown()[1].icon, Icon::Critical);
        EXPECT_EQ(boxes.shown()[1].title, "Pelorama");
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("demo/demo.txt")));
    EXPECT_FALSE(QFileInfo::exists(page()));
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

TEST_F(ExportTourCommandTest, APageTheDesktopCannotOpenIsReported) {
    openSucceeds = false;
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Yes, Answer::Ok};
    runCommand();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[2].text, "Ouverture du fichier impossible :\r\n" + page());
    EXPECT_EQ(boxes.shown()[2].title, "Erreur !");
    EXPECT_EQ(boxes.shown()[2].icon, Icon::Critical);
}

TEST_F(ExportTourCommandTest, ATemplateWithoutPlaceholderGoesThroughTheErrorDialog) {
    write(templatePath, "<html></html>");
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ignore};
    EXPECT_FALSE(runCommand());
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].buttons, Buttons::AbortRetryIgnore);
    EXPECT_TRUE(boxes.shown()[1].text.startsWith("Erreur 5 à la ligne"));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// "Annuler" or Escape in the progress dialog asks whether to stop.
class InterruptTest : public ExportTourCommandTest,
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
        ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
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
