#include <QDir>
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

}  // namespace
