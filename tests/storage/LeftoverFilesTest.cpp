// What killed saves leave behind is cleaned up by a later save, and only what is surely
// ours: the author's own hidden files, whatever their names, stay; opening deletes nothing.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/FileReplacement.h"
#include "storage/HostileTourFiles.h"
#include "storage/LeftoverFixture.h"
#include "storage/TourFile.h"

namespace {

class LeftoverFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(HostileTourFiles::writeSoundTour(tour()));
    }
    QString tour() const { return dir.filePath("t.plr"); }
    QTemporaryDir dir;
};

// Opening a tour, or a file that is no tour, in the editor's way removes nothing; the
// next save removes exactly the old, unlocked files of ours.
TEST_F(LeftoverFilesTest, OpeningKeepsEverythingAndASaveRemovesOnlyOurOldLeftovers) {
    const LeftoverFixture::Folder folder = LeftoverFixture::lay(dir.path(), tour());
    ASSERT_EQ(LeftoverFixture::present(dir.path()), folder.all());
    const int lock = LeftoverFixture::lockBusyOne(dir.path());
    ASSERT_GE(lock, 0);

    const TourFile::ReadResult read = TourFile::read(tour());
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    EXPECT_EQ(LeftoverFixture::present(dir.path()), folder.all());
    EXPECT_FALSE(TourFile::read(dir.filePath(".t.plr.pelorama-save-Text01")).tour);
    EXPECT_FALSE(TourFile::read(dir.filePath("missing.plr")).tour);
    EXPECT_EQ(LeftoverFixture::present(dir.path()), folder.all());

    ASSERT_TRUE(TourFile::write(*read.tour, tour()));
    EXPECT_EQ(LeftoverFixture::present(dir.path()), folder.kept());
    EXPECT_EQ(LeftoverFixture::contentOf(dir.filePath("elsewhere.plr")), folder.linkedContent)
        << "what a link points to is never touched";
    ::close(lock);

    // Once unlocked, the busy file goes with the next save too.
    ASSERT_TRUE(TourFile::write(*read.tour, tour()));
    EXPECT_FALSE(LeftoverFixture::present(dir.path()).contains(LeftoverFixture::BusyName));
}

// The names we give: the target's own name, a mark, six random letters or digits.
TEST(LeftoverNamesTest, OnlyOurMarkedNamesAreTemporary) {
    struct Name {
        const char* name;
        bool ours;
    };
    const Name names[] = {
        {".t.plr.pelorama-save-AbC123", true},
        {".t.plr.pelorama-backup-xyz789", true},
        {".Mon tour.plr.pelorama-save-000000", true},
        {".t.plr.~AbC123", false},
        {".t.plr.bak.~xyz789", false},
        {".profile.~backup", false},
        {".notes.txt.~orig01", false},
        {"t.plr.pelorama-save-AbC123", false},
        {"..pelorama-save-AbC123", false},
        {".t.plr.pelorama-save-AbC12", false},
        {".t.plr.pelorama-save-AbC1234", false},
        {".t.plr.pelorama-save-AbC-23", false},
        {".t.plr.pelorama-save-AbC123.txt", false},
        {".t.plr.pelorama-copy-AbC123", false},
    };
    for (const Name& n : names)
        EXPECT_EQ(FileReplacement::isTemporaryName(n.name), n.ours) << n.name;
}

}  // namespace
