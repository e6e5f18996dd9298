// The command line only reads tours: `--info` and `--export` leave every file beside the
// tour as it was, even those that look like what a killed save of ours leaves.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/ProgramRun.h"
#include "storage/HostileTourFiles.h"
#include "storage/LeftoverFixture.h"

namespace {

int runPelorama(const QStringList& args, const QString& configHome) {
    return runProgram(args, programEnvironment(configHome), 30000).code;
}

TEST(LeftoverFilesCommandLineTest, InfoAndExportDeleteNothing) {
    QTemporaryDir dir;
    QTemporaryDir config;
    ASSERT_TRUE(dir.isValid() && config.isValid());
    QFile::setPermissions(config.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString tour = dir.filePath("t.plr");
    ASSERT_TRUE(HostileTourFiles::writeSoundTour(tour));
    const LeftoverFixture::Folder folder = LeftoverFixture::lay(dir.path(), tour);
    ASSERT_EQ(LeftoverFixture::present(dir.path()), folder.all());

    EXPECT_EQ(runPelorama({"--info", tour}, config.path()), 0);
    EXPECT_EQ(runPelorama({"--info", dir.filePath(".t.plr.pelorama-save-Text01")}, config.path()),
              1);  // not a tour
    ASSERT_TRUE(QDir(config.path()).mkdir("modele"));
    QFile page(config.filePath("modele/script.txt"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<script><%SLIDES%></script>");
    page.close();
    EXPECT_EQ(runPelorama({"--export", tour, "--template", page.fileName(), "--out",
                           config.filePath("export")},
                          config.path()),
              0);
    EXPECT_EQ(LeftoverFixture::present(dir.path()), folder.all());
}

}  // namespace
