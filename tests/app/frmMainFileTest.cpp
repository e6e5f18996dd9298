#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>

#include "app/HelpViewer.h"
#include "app/RecentFilesMenu.h"
#include "app/frmMainFixture.h"
#include "common/ModifiedTour.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "editor/PlaybackFakeClock.h"
#include "editor/ThumbViewer.h"
#include "editor/TourPlayer.h"
#include "imaging/Picture.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;
using Kind = ScriptedDialogs::Kind;

const QString SaveQuestion =
    QStringLiteral("Le tour courant a été modifié.\r\nVoulez-vous le sauver ?");

// ---------------------------------------------------------------------------------------
// The save question before a tour is closed or replaced

class SaveQuestionTest : public frmMainFixture {
  protected:
    // Sends the window a close request as the close box does; true when accepted.
    bool closeRequest() {
        QCloseEvent event;
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    QTemporaryDir dir;
};

TEST_F(SaveQuestionTest, CloseAsksAboutAModifiedTourAndCancelKeepsTheWindow) {
    newTour(1);
    markModified(*CurrentTour);
    ScriptedMessageBoxes boxes{Answer::Cancel, Answer::No};
    EXPECT_FALSE(closeRequest());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, SaveQuestion);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::YesNoCancel);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_TRUE(closeRequest()) << "No closes without saving";
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(SaveQuestionTest, CloseWithYesSavesFirstAndACancelledSaveKeepsTheWindow) {
    newTour(2);
    markModified(*CurrentTour);
    ScriptedMessageBoxes boxes{Answer::Yes, Answer::Yes};
    TestDialogs dialogs;
    dialogs.cancel();
    EXPECT_FALSE(closeRequest()) << "the save was cancelled: the tour is still modified";
    dialogs.chooseFile(Kind::Save, dir.filePath("demo.plr"));
    EXPECT_TRUE(closeRequest());
    EXPECT_TRUE(QFileInfo(dir.filePath("demo.plr")).isFile());
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(caption().toStdString(),
              ("Pelorama - " + dir.filePath("demo.plr") + " [vue 1/2]").toStdString());
}

TEST_F(SaveQuestionTest, ACleanTourOrNoTourClosesWithoutAQuestion) {
    EXPECT_TRUE(closeRequest());
    newTour(1);
    EXPECT_TRUE(closeRequest());
}

TEST_F(SaveQuestionTest, QuitGoesThroughTheSameQuestion) {
    newTour(1);
    markModified(*CurrentTour);
    ScriptedMessageBoxes boxes{Answer::Cancel};
    window->mnu_file(99)->trigger();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SaveQuestionTest, NewAsksFirstCancelKeepsTheTourNoReplacesIt) {
    newTour(2);
    markModified(*CurrentTour);
    Tour* old = CurrentTour.get();
    ScriptedMessageBoxes boxes{Answer::Cancel, Answer::No};
    window->mnu_file(0)->trigger();
    EXPECT_EQ(CurrentTour.get(), old);
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);
    window->tbrTop("tbrNew")->trigger();
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(CurrentTour->slides()->Count(), 0);
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(window->ThumbViewer1()->count(), 0);
    EXPECT_FALSE(window->SlideViewer1()->isVisibleTo(window.get()));
}

TEST_F(SaveQuestionTest, NewOpensTheOptionsOfTheNewTour) {
    QString shownDialog;
    window->setDialogRunner([&](QDialog& dialog) { shownDialog = dialog.objectName(); });
    window->mnu_file(0)->trigger();
    EXPECT_EQ(shownDialog, "frmOptions");
    ASSERT_TRUE(CurrentTour);
    EXPECT_EQ(caption(), "Pelorama - " + CurrentTour->myName());
    EXPECT_TRUE(window->tbrPlayButton(3)->isChecked());
}

// ---------------------------------------------------------------------------------------
// Opening

class OpenTest : public frmMainFixture {
  protected:
    // A saved tour of `slides` slides, its second one masked.
    QString savedTour(int slides) {
        newTour(slides);
        if (slides >= 2)
            CurrentTour->run(
                SlideEdits::setMasked(*CurrentTour, CurrentTour->slides()->Item(2)->key(), true));
        const QString path = dir.filePath("saved.plr");
        EXPECT_TRUE(TourFile::write(*CurrentTour, path));
        window.reset();
        CurrentTour.reset();
        window = std::make_unique<frmMain>();
        window->setDialogRunner([](QDialog&) {});
        window->resize(1000, 700);
        window->show();
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(OpenTest, AnOpenedTourShowsItsFirstSlide) {
    const QString path = savedTour(3);
    window->ReadTourFile(path);
    ASSERT_TRUE(CurrentTour);
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(caption(), "Pelorama - " + path + " [vue 1/3]");
    EXPECT_EQ(shown(), CurrentTour->slides()->Item(1));
    EXPECT_EQ(window->ThumbViewer1()->count(), 3);
    EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 1);
    EXPECT_TRUE(window->mnu_dia(14)->isEnabled());
    goTo(2);
    EXPECT_TRUE(window->mnu_dia(16)->isChecked());
}

// "pelorama demo.plr" from a shell: the tour is named in full everywhere, and stays
// where it is when the program's folder changes later.
TEST_F(OpenTest, ARelativePathFromTheCommandLineIsKeptInFull) {
    const QString path = savedTour(3);
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    for (const char* given : {"saved.plr", "./sub/../saved.plr", "\"saved.plr\""}) {
        SCOPED_TRACE(given);
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        window->ReadTourFile(QString::fromLatin1(given));
        ASSERT_TRUE(QDir::setCurrent(started));
        ASSERT_TRUE(CurrentTour);
        EXPECT_EQ(CurrentTour->FileName(), path);
        EXPECT_EQ(caption(), "Pelorama - " + path + " [vue 1/3]");
        ASSERT_FALSE(window->recentFiles()->item(1)->data().toString().isEmpty());
        EXPECT_EQ(window->recentFiles()->item(1)->data().toString(), path);
    }
    // Saved from elsewhere, the file is written where it was read.
    window->mnu_dia(16)->trigger();
    window->mnu_file(2)->trigger();
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_FALSE(QFileInfo::exists(QDir(started).filePath("saved.plr")));
}

TEST_F(OpenTest, OpenThroughTheDialogAsksAboutTheModifiedTourFirst) {
    const QString path = savedTour(1);
    newTour(0);
    markModified(*CurrentTour);
    ScriptedMessageBoxes boxes{Answer::No};
    TestDialogs dialogs;
    dialogs.chooseFile(Kind::Open, path);
    window->mnu_file(1)->trigger();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(CurrentTour->FileName(), path);
    EXPECT_EQ(caption(), "Pelorama - " + path + " [vue 1/1]");
}

TEST_F(OpenTest, AMissingFileIsReportedAndLeavesNoTour) {
    ScriptedMessageBoxes boxes{Answer::Ok};
    window->ReadTourFile(dir.filePath("absent.plr"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              "Erreur à l'ouverture de " + dir.filePath("absent.plr") + " : fichier introuvable");
    EXPECT_FALSE(CurrentTour);
    EXPECT_EQ(caption(), "Pelorama");
}

// ---------------------------------------------------------------------------------------
// Capture, playback, help

class WindowFeaturesTest : public frmMainFixture {};

TEST_F(WindowFeaturesTest, ACaptureBecomesTheLastSlideShownAndSelected) {
    newTour(2);
    goTo(1);
    QImage screen(CurrentTour->SizeX(), CurrentTour->SizeY(), QImage::Format_RGB32);
    screen.fill(Qt::darkBlue);
    window->RecordCapture(Picture::bitmap(screen), std::nullopt);
    ASSERT_EQ(CurrentTour->slides()->Count(), 3);
    EXPECT_EQ(shown(), CurrentTour->slides()->Item(3));
    EXPECT_EQ(window->Slider1()->value(), 3);
    EXPECT_EQ(window->Slider1()->maximum(), 3);
    EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 3);
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 3/3]");
}

TEST_F(WindowFeaturesTest, ClosingDuringPlaybackStopsItAndKeepsTheWindow) {
    PlaybackFakeClock clock;
    window->setPlaybackClock(&clock);
    newTour(3, showNotes);
    goTo(1);
    Slide* start = shown();
    window->mnu_tour(1)->trigger();
    // Playback runs from the event loop: the window is in its execution look meanwhile.
    ASSERT_TRUE(window->player() && window->player()->isPlaying());
    EXPECT_FALSE(window->mnu_bar(0)->isEnabled());
    EXPECT_FALSE(window->mnu_undo()->isEnabled());
    EXPECT_EQ(caption(), "Pelorama - demo [ Exécution ]");
    clock.run(1);  // the first note's time is over
    window->close();
    EXPECT_FALSE(window->player()->isPlaying());
    EXPECT_FALSE(clock.pending());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->InDesignMode());
    EXPECT_TRUE(window->mnu_bar(0)->isEnabled());
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(caption(), "Pelorama - demo [vue 1/3]");
    window->setPlaybackClock(nullptr);
}

TEST_F(WindowFeaturesTest, PlaybackGoesToTheEndAndComesBack) {
    PlaybackFakeClock clock;
    window->setPlaybackClock(&clock);
    newTour(3);
    goTo(2);
    window->mnu_tour(1)->trigger();
    EXPECT_EQ(clock.run(), 2) << "two bare slides, each its base time";
    EXPECT_TRUE(window->InDesignMode());
    EXPECT_EQ(window->Slider1()->value(), 2);
    EXPECT_EQ(caption(), "Pelorama - demo [vue 2/3]");
    window->setPlaybackClock(nullptr);
}

TEST_F(WindowFeaturesTest, HelpOpensTheGuidePageOrSaysItIsMissing) {
    QList<QUrl> opened;
    const auto opener = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    window->setHelpViewer(HelpViewer(opener));
    window->mnu_help(0)->trigger();
    ASSERT_EQ(opened.size(), 1) << "the guide of the source tree is found";
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("help/index.html"));

    QTemporaryDir dir;
    HelpViewer help(opener);
    ScriptedMessageBoxes boxes{Answer::Ok, Answer::Ok};
    EXPECT_FALSE(help.ShowContents(dir.filePath("index.html")));
    QFile other(dir.filePath("guide.sh"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_FALSE(help.ShowContents(other.fileName())) << "only a page is handed to the desktop";
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
