#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "app/LastFolder.h"
#include "app/frmMainFixture.h"
#include "common/TestDialogs.h"
#include "storage/TourFile.h"

namespace {

using Kind = ScriptedDialogs::Kind;

class LastFolderTest : public frmMainFixture {
  protected:
    QString initialDirOfLastQuestion(const TestDialogs& dialogs) const {
        return dialogs.asked().isEmpty() ? QStringLiteral("<none>")
                                         : dialogs.asked().last().file.initialDir;
    }
    QTemporaryDir first;
    QTemporaryDir second;
};

TEST_F(LastFolderTest, EachFileDialogOpensWhereTheAuthorLastChoseAFile) {
    newTour(1);
    TestDialogs dialogs;
    dialogs.chooseFile(Kind::Save, first.filePath("demo.plr"));
    window->mnu_file(3)->trigger();
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), QString()) << "nothing chosen yet";

    dialogs.cancel();
    window->mnu_file(1)->trigger();
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), first.path());

    ASSERT_TRUE(TourFile::write(*CurrentTour, second.filePath("autre.plr")));
    dialogs.chooseFile(Kind::Open, second.filePath("autre.plr"));
    window->mnu_file(1)->trigger();
    ASSERT_EQ(CurrentTour->FileName(), second.filePath("autre.plr"));

    // The next session starts there too.
    window.reset();
    CurrentTour.reset();
    window = std::make_unique<frmMain>();
    window->setDialogRunner([](QDialog&) {});
    dialogs.cancel();
    window->mnu_file(1)->trigger();
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), second.path());
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

TEST_F(LastFolderTest, AFolderThatIsGoneIsNoLongerOffered) {
    {
        QTemporaryDir gone;
        LastFolder::remember(gone.filePath("demo.plr"));
        EXPECT_EQ(LastFolder::folder(), gone.path());
    }
    EXPECT_EQ(LastFolder::folder(), QString());
    TestDialogs dialogs;
    dialogs.cancel();
    window->mnu_file(1)->trigger();
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), QString());
}

// The import dialog shares the last folder with the tour dialogs: pictures are often
// beside the tour, and the next picture is often beside the last one.
TEST_F(LastFolderTest, TheImportDialogOpensInTheLastFolderAndRemembersThePictures) {
    newTour(1);
    TestDialogs dialogs;
    dialogs.chooseFile(Kind::Save, first.filePath("demo.plr"));
    window->mnu_file(3)->trigger();

    QImage picture(CurrentTour->SizeX(), CurrentTour->SizeY(), QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(second.filePath("1.png")));
    dialogs.chooseFiles({second.filePath("1.png")});
    window->mnu_file(4)->trigger();
    ASSERT_EQ(dialogs.asked().last().kind, Kind::OpenFiles);
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), first.path());
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);

    dialogs.cancel();
    window->mnu_file(4)->trigger();
    EXPECT_EQ(initialDirOfLastQuestion(dialogs), second.path());
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

// Settings edited by hand: only a folder named in full that exists is offered.
TEST_F(LastFolderTest, AFolderNotNamedInFullIsNotOffered) {
    const QString stored[] = {QStringLiteral("."), QStringLiteral("tours"),
                              QStringLiteral("/") + QString(200000, u'd'),
                              first.path() + "/absent"};
    for (const QString& folder : stored) {
        SCOPED_TRACE(folder.left(40).toStdString());
        ProgramSettings::open().setValue(QStringLiteral("Dossiers/Dernier"), folder);
        EXPECT_EQ(LastFolder::folder(), QString());
    }
    ProgramSettings::open().setValue(QStringLiteral("Dossiers/Dernier"), first.path());
    EXPECT_EQ(LastFolder::folder(), first.path());
}

}  // namespace
