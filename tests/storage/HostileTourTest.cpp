// Tour files made to harm: keys that would become paths or script in an export, sizes
// that would take all memory. The reader refuses them in one line naming the part hit, or
// brings the values within bounds, and what it keeps survives a save unchanged.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "common/ChildProcess.h"
#include "storage/HostileTourFiles.h"
#include "storage/TourFile.h"
#include "storage/TourInfoJson.h"

namespace {

using HostileTourFiles::Case;

class HostileTourTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

// Each file is read in a child limited to 300 MB more address space: a file that makes
// the reader allocate what it announces fails there.
TEST_F(HostileTourTest, EachFileIsRefusedInOneLineOrOpensWithinBounds) {
    int index = 0;
    for (const Case& c : HostileTourFiles::cases()) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("hostile-%1.plr").arg(++index));
        HostileTourFiles::make(c, file);
        const ChildRun run = runInChild([&] {
            limitAddressSpace(300 << 20);
            const TourFile::ReadResult read = TourFile::read(file);
            if (!read.tour) return "refused " + read.error.toUtf8();
            return "opened " + QJsonDocument(TourInfoJson::describe(*read.tour)).toJson();
        });
        ASSERT_TRUE(run.exited);
        if (!c.part.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(run.output),
                      "refused " + file + " est endommagé : " + c.part);
            continue;
        }
        ASSERT_TRUE(run.output.startsWith("opened ")) << run.output.toStdString();
        const QJsonObject info = QJsonDocument::fromJson(run.output.mid(7)).object();
        for (const auto& [path, value] : c.expected)
            EXPECT_EQ(HostileTourFiles::at(info, path), value) << path.toStdString();

        // What was brought within bounds is what the next save writes.
        const TourFile::ReadResult read = TourFile::read(file);
        ASSERT_TRUE(read.tour);
        ASSERT_TRUE(TourFile::write(*read.tour, file));
        const TourFile::ReadResult again = TourFile::read(file);
        ASSERT_TRUE(again.tour) << again.error.toStdString();
        EXPECT_EQ(QJsonDocument(TourInfoJson::describe(*again.tour)).toJson(),
                  QJsonDocument(info).toJson());
    }
}

// The unchanged tour opens, and so do the keys every part of the program makes: they are
// what the checks must never refuse.
TEST_F(HostileTourTest, TheProgramsOwnKeysAreAccepted) {
    const QString file = dir.filePath("sound.plr");
    ASSERT_TRUE(HostileTourFiles::writeSoundTour(file));
    const TourFile::ReadResult read = TourFile::read(file);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    ASSERT_EQ(read.tour->slides()->Count(), 3);
    EXPECT_TRUE(read.tour->slides()->Item(3)->bkImageRef().isEmpty());  // a colour slide

    const QDateTime latest(QDate(9999, 12, 31), QTime(23, 59, 59));
    for (const QString& key : {Tour::MakeKey(latest, 0.999999999), Tour::MakeKey(latest, 0.0),
                               Tour::MakeKey(QDateTime(QDate(1899, 12, 30), QTime()), 0.5)}) {
        SCOPED_TRACE(key.toStdString());
        const Case keyed{"made key", HostileTourFiles::text("slides/ 1", 0, key), {}};
        HostileTourFiles::make(keyed, file);
        const TourFile::ReadResult made = TourFile::read(file);
        ASSERT_TRUE(made.tour) << made.error.toStdString();
        EXPECT_EQ(made.tour->slides()->Item(1)->key(), key);
    }
}

}  // namespace
