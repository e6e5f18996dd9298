#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

// Tours of noise, whose pictures stay in the file until they are needed.
class LazyPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString save(int seed, const QString& name) {
        TourBuilder build;
        build.setSizeX(64);
        build.setSizeY(48);
        CaptureRecorder recorder(build.tour());
        QRandomGenerator random{quint32(seed)};
        for (int i = 0; i < 3; ++i) {
            QImage image(64, 48, QImage::Format_RGB32);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) image.setPixel(x, y, 0xFF000000 | random.generate());
            recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
        }
        const QString path = dir.filePath(name);
        EXPECT_TRUE(TourFile::write(build.tour(), path));
        return path;
    }

    static QImage firstPicture(const Tour& tour) {
        return tour.Bkgds()->Item(1).picture().toPicture().image();
    }
    // Another program writing its bytes into the file itself, not beside it.
    static bool writeOver(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size() &&
               f.resize(bytes.size());
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
};

TEST_F(LazyPicturesTest, AFileReplacedByRenamingStillGivesThePicturesItWasOpenedWith) {
    const QString path = save(1, "a.plr");
    const QString other = save(2, "b.plr");
    TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    const QImage expected = firstPicture(*read.tour);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(firstPicture(*read.tour), expected);
    EXPECT_NE(firstPicture(*TourFile::read(path).tour), expected);
}

TEST_F(LazyPicturesTest, AFileWrittenOverInPlaceIsToldNotReadAsAnotherTour) {
    const QString path = save(1, "a.plr");
    const QByteArray other = bytesOf(save(2, "b.plr"));
    TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    ASSERT_TRUE(writeOver(path, other));
    try {
        (void)firstPicture(*read.tour);
        ADD_FAILURE() << "a picture read from the other tour";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::FileChanged) << e.description().toStdString();
    }
    EXPECT_THROW((void)read.tour->Bkgds()->Item(2).thumbData(), PeloramaError);
}

// Nothing shown, nothing loaded: the save copies the pictures from the file it was read
// from, and writes the file it was read from.
TEST_F(LazyPicturesTest, ASaveOfPicturesNeverShownWritesTheSameFile) {
    const QString path = save(3, "a.plr");
    TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    const QString copy = dir.filePath("copie.plr");
    ASSERT_TRUE(TourFile::write(*read.tour, copy));
    EXPECT_EQ(bytesOf(copy), bytesOf(path));
}

// The save puts its file where the pictures come from, and the next save copies them
// again: each time from the file the tour was opened from, now the backup or gone.
TEST_F(LazyPicturesTest, SavesOverTheFileThePicturesComeFromKeepThem) {
    const QString path = save(4, "a.plr");
    const QByteArray before = bytesOf(path);
    TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    for (int save = 1; save <= 3; ++save) {
        ASSERT_TRUE(TourFile::write(*read.tour, path)) << "save " << save;
        EXPECT_EQ(bytesOf(path), before) << "save " << save;
    }
}

// The file written over in place under the tour: the save stops, says why, and leaves
// the file on disk and the folder as they were.
TEST_F(LazyPicturesTest, ASaveFromAFileWrittenOverInPlaceFailsAndChangesNothing) {
    const QString path = save(5, "a.plr");
    const QByteArray other = bytesOf(save(6, "b.plr"));
    TourFile::ReadResult read = TourFile::read(path);
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    ASSERT_TRUE(writeOver(path, other));
    const QStringList folder = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& target : {path, dir.filePath("nouveau.plr")}) {
        const TourFile::WriteResult written = TourFile::write(*read.tour, target);
        EXPECT_FALSE(written) << target.toStdString();
        EXPECT_TRUE(written.reason.contains(QStringLiteral("modifié")))
            << written.reason.toStdString();
        EXPECT_EQ(bytesOf(path), other);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), folder);
    }
    EXPECT_EQ(read.tour->FileName(), path);
}

}  // namespace
