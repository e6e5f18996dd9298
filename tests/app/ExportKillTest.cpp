#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "common/ProgramRun.h"
#include "model/TourBuilder.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

// Exports killed at random moments leave hidden folders behind; the next export to the
// same place removes them and the previous export is whole at every moment.
TEST(ExportKillTest, TheNextExportRemovesWhatKilledOnesLeft) {
    QTemporaryDir dir;
    const QString tourFile = dir.filePath("demo.plr");
    {
        TourBuilder build;
        Tour& tour = build.tour();
        build.setSizeX(400);
        build.setSizeY(300);
        CaptureRecorder recorder(tour);
        QRandomGenerator noise(7);
        for (int i = 0; i < 24; ++i) {
            QImage screen(400, 300, QImage::Format_RGB32);
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 400; x += 4)
                    screen.setPixel(x, y, noise.generate() | 0xFF000000);
            recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
        }
        ASSERT_TRUE(TourFile::write(tour, tourFile));
    }
    const QProcessEnvironment env = programEnvironment(dir.filePath("config"));
    const QStringList exportArgs{"--export", tourFile};
    const auto exportOnce = [&] { return runProgram(exportArgs, env).code; };
    ASSERT_EQ(exportOnce(), 0);

    const QStringList leftovers{".demo.pelorama-*"};
    QRandomGenerator moments(11);
    int leftBehind = 0;
    for (int i = 0; i < 10; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(PELORAMA_BINARY, exportArgs);
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(moments.bounded(50, 700));
        p.kill();
        p.waitForFinished();
        leftBehind += int(QDir(dir.path()).entryList(leftovers, QDir::Dirs | QDir::Hidden).size());
        // Whatever the moment, the previous export is there, whole.
        EXPECT_TRUE(QFileInfo(dir.filePath("demo/demo.htm")).isFile());
        EXPECT_TRUE(QFileInfo(dir.filePath("demo/.pelorama-export")).isFile());
    }
    ASSERT_EQ(exportOnce(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(leftovers, QDir::Dirs | QDir::Hidden), QStringList());
    EXPECT_TRUE(QFileInfo(dir.filePath("demo/demo.htm")).isFile());
    // The kills did hit exports under way.
    EXPECT_GT(leftBehind, 0);
}

}  // namespace
