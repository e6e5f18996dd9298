#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/FileBytes.h"
#include "export/AsideFile.h"

namespace {

// What a write killed before its end left beside the target goes with the next write to
// that target; a write still under way, a file of another name and the target stay.
TEST(AsideFileTest, TheNextWriteRemovesWhatAKilledOneLeftAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("guide.pdf"));
    writeBytes(target, "old guide");
    const QString killed = dir.filePath(QStringLiteral(".guide.pdf.pelorama-tmp-Ab12Cd"));
    const QString underWay = dir.filePath(QStringLiteral(".guide.pdf.pelorama-tmp-Zz99Yy"));
    const QString otherTarget = dir.filePath(QStringLiteral(".other.pdf.pelorama-tmp-Ab12Cd"));
    const QString authors = dir.filePath(QStringLiteral(".guide.pdf.pelorama-tmp-notes.txt"));
    for (const QString& path : {killed, underWay, otherTarget, authors}) writeBytes(path, "half");
    const int held = ::open(QFile::encodeName(underWay).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    {
        AsideFile aside(target);
        EXPECT_FALSE(QFile::exists(killed));
        for (const QString& path : {underWay, otherTarget, authors})
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        // A write under way is itself held: another write to the target leaves it.
        AsideFile::removeStale(target);
        EXPECT_TRUE(QFile::exists(aside.path()));
        aside.file().write("new guide");
        aside.commit();
    }
    ::close(held);
    EXPECT_EQ(readBytes(target), "new guide");
    AsideFile::removeStale(target);
    EXPECT_FALSE(QFile::exists(underWay));
    EXPECT_TRUE(QFile::exists(otherTarget));
    EXPECT_TRUE(QFile::exists(authors));
}

// The hidden file is private while written; the guide gets the rights a new file of the
// user gets, or keeps those of the file it replaces.
TEST(AsideFileTest, TheFileGetsTheUsualRightsOrThoseOfTheFileItReplaces) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    writeBytes(kept, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    for (const QString& target : {fresh, kept}) {
        AsideFile aside(target);
        aside.file().write("guide");
        aside.commit();
    }
    ::umask(mask);
    struct stat about {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &about), 0);
    EXPECT_EQ(about.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &about), 0);
    EXPECT_EQ(about.st_mode & 07777, 0640u);
}

}  // namespace
