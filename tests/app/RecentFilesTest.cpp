#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "app/RecentFiles.h"
#include "app/RecentFilesMenu.h"
#include "app/frmMainFixture.h"
#include "common/ModifiedTour.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "frame/ProgramSettings.h"
#include "storage/TourFile.h"
#include "model/TourBuilder.h"

namespace {

using Answer = MessageBoxes::Answer;
using Kind = ScriptedDialogs::Kind;

// ---------------------------------------------------------------------------------------
// The list

class RecentFilesListTest : public ::testing::Test {
  protected:
    void SetUp() override { ProgramSettings::open().clear(); }
    void TearDown() override { ProgramSettings::open().clear(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(RecentFilesListTest, KeepsTheEightLastMostRecentFirstAndEachOnce) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
        RecentFiles::add(path(name));
    RecentFiles::add(path("c"));
    EXPECT_EQ(RecentFiles::list(), (QStringList{path("c"), path("j"), path("i"), path("h"),
                                                path("g"), path("f"), path("e"), path("d")}));

    // The same tour named another way is still one entry.
    RecentFiles::add(dir.path() + QStringLiteral("/sub/../e"));
    EXPECT_EQ(RecentFiles::list().first(), path("e"));
    EXPECT_EQ(RecentFiles::list().size(), RecentFiles::MaxCount);

    RecentFiles::remove(path("j"));
    RecentFiles::remove(path("absent"));
    EXPECT_EQ(RecentFiles::list(), (QStringList{path("e"), path("c"), path("i"), path("h"),
                                                path("g"), path("f"), path("d")}));
}

TEST_F(RecentFilesListTest, AListEditedByHandIsCleanedOnReading) {
    QStringList stored{"", "/t/a.plr", "/t/./a.plr", "/t/b.plr"};
    for (int i = 0; i < 10; ++i) stored << QStringLiteral("/t/x%1.plr").arg(i);
    ProgramSettings::open().setValue(QStringLiteral("Fichiers récents/Liste"), stored);
    const QStringList read = RecentFiles::list();
    ASSERT_EQ(read.size(), RecentFiles::MaxCount);
    EXPECT_EQ(read.mid(0, 3), (QStringList{"/t/a.plr", "/t/b.plr", "/t/x0.plr"}));

    // A path longer than any file's (200,000 characters) names nothing.
    ProgramSettings::open().setValue(QStringLiteral("Fichiers récents/Liste"),
                                     QStringList{"/t/" + QString(200000, u'x'), "/t/a.plr"});
    EXPECT_EQ(RecentFiles::list(), QStringList{"/t/a.plr"});

    // One path alone, as an older settings file may hold it.
    ProgramSettings::open().setValue(QStringLiteral("Fichiers récents/Liste"), "/t/seul.plr");
    EXPECT_EQ(RecentFiles::list(), QStringList{"/t/seul.plr"});
}

TEST(RecentFilesMenuCaptionTest, NumbersThePathAndKeepsItsAmpersandsAsText) {
    const QString longFolder = QStringLiteral("/home/jo/") + QString(80, QLatin1Char('d'));
    const struct {
        int number;
        QString path;
        QString caption;
    } cases[] = {
        {1, "/home/jo/demo.plr", "&1 /home/jo/demo.plr"},
        {8, "/home/jo/R&D/essai.plr", "&8 /home/jo/R&&D/essai.plr"},
        {2, longFolder + "/visite.plr",
         "&2 /home/jo/" + QString(37, QLatin1Char('d')) + ".../visite.plr"},
        // A name too long by itself keeps its start and its end.
        {3, "/t/" + QString(250, QLatin1Char('n')) + "-fin.plr",
         "&3 /t/..." + QString("/") + QString(40, QLatin1Char('n')) + "...nn-fin.plr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(RecentFilesMenu::caption(c.number, c.path), c.caption);
        EXPECT_LE(c.caption.size(), 3 + 60);
    }
}

// ---------------------------------------------------------------------------------------
// The items of the "&Fichier" menu

class RecentFilesMenuTest : public frmMainFixture {
  protected:
    // A tour of `slides` slides written to a file of the folder.
    QString tourFile(const char* name, int slides) {
        TourBuilder build;
        Tour& tour = build.tour();
        for (int i = 0; i < slides; ++i) build.slide(build.addSlide(QString::number(i + 1))).Init();
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(TourFile::write(tour, path));
        return path;
    }
    QStringList shownItems() const {
        QStringList captions;
        for (int n = 1; n <= RecentFiles::MaxCount; ++n) {
            QAction* item = window->recentFiles()->item(n);
            if (item->isVisible()) captions << item->text();
        }
        return captions;
    }
    QTemporaryDir dir;
};

TEST_F(RecentFilesMenuTest, SavedAndOpenedToursComeFirstAndStayForTheNextSession) {
    const QMenu* menu = window->findChild<QMenu*>("mnu_file");
    ASSERT_NE(menu, nullptr);
    const QAction* separator = menu->findChild<QAction*>("mnu_recent_separator");
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(shownItems().isEmpty());
    EXPECT_FALSE(separator->isVisible());

    const QString other = tourFile("autre.plr", 2);
    newTour(1);
    TestDialogs dialogs;
    dialogs.chooseFile(Kind::Save, dir.filePath("demo.plr"));
    window->mnu_file(2)->trigger();
    dialogs.chooseFile(Kind::Open, other);
    window->mnu_file(1)->trigger();
    ASSERT_EQ(CurrentTour->FileName(), other);
    const QStringList expected{"&1 " + other, "&2 " + dir.filePath("demo.plr")};
    EXPECT_EQ(shownItems(), expected);
    EXPECT_TRUE(separator->isVisible());

    // Between the separator after "&Capturer..." and "&Quitter", with a separator of
    // their own before "&Quitter".
    const QList<QAction*> items = menu->actions();
    const auto at = [&items](const QAction* a) { return items.indexOf(a); };
    EXPECT_LT(at(window->mnu_file(20)), at(window->recentFiles()->item(1)));
    EXPECT_LT(at(window->recentFiles()->item(8)), at(separator));
    EXPECT_EQ(at(separator) + 1, at(window->mnu_file(99)));

    window.reset();
    CurrentTour.reset();
    window = std::make_unique<frmMain>();
    EXPECT_EQ(shownItems(), expected);
}

TEST_F(RecentFilesMenuTest, ChoosingARecentTourOpensItAfterTheSaveQuestion) {
    const QString first = tourFile("un.plr", 1);
    const QString second = tourFile("deux.plr", 3);
    RecentFiles::add(second);
    RecentFiles::add(first);
    window->recentFiles()->refresh();
    newTour(1);
    markModified(*CurrentTour);
    Tour* modified = CurrentTour.get();

    ScriptedMessageBoxes boxes{Answer::Cancel, Answer::No};
    window->recentFiles()->item(2)->trigger();
    EXPECT_EQ(CurrentTour.get(), modified) << "Cancel keeps the tour being edited";

    window->recentFiles()->item(2)->trigger();
    EXPECT_EQ(boxes.shown().size(), 2);
    ASSERT_TRUE(CurrentTour);
    EXPECT_EQ(CurrentTour->FileName(), second);
    EXPECT_EQ(caption(), "Pelorama - " + second + " [vue 1/3]");
    EXPECT_EQ(shownItems(), (QStringList{"&1 " + second, "&2 " + first}));
}

// A tour gone from its place leaves the list; one that is there but cannot be read stays,
// since the author may yet mend or replace it.
TEST_F(RecentFilesMenuTest, AnUnreadableRecentTourIsReportedAndOnlyAMissingOneLeaves) {
    const QString kept = tourFile("garde.plr", 1);
    // A folder where the tour was: there, but no tour.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.plr")));
    const struct {
        QString path;
        bool staysListed;
    } cases[] = {{dir.filePath("disparu.plr"), false}, {dir.filePath("dossier.plr"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RecentFiles::add(kept);
        RecentFiles::add(c.path);
        window->recentFiles()->refresh();
        newTour(1);
        Tour* current = CurrentTour.get();

        ScriptedMessageBoxes boxes{Answer::Ok};
        window->recentFiles()->item(1)->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, TourFile::read(c.path).error);
        EXPECT_EQ(CurrentTour.get(), current);
        EXPECT_EQ(RecentFiles::list().contains(c.path), c.staysListed);
        EXPECT_EQ(shownItems().size(), c.staysListed ? 2 : 1);
        EXPECT_EQ(window->recentFiles()->item(c.staysListed ? 2 : 1)->data().toString(), kept);
    }
}

}  // namespace
