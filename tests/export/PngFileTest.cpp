#include <QBuffer>
#include <QImageWriter>

#include "ExportFixture.h"
#include "export/PngFile.h"
#include "imaging/ImagingTestImages.h"
#include "imaging/OleColor.h"

namespace {

using namespace ImagingTestImages;
using PngExportTest = ExportFixture;

QImage readPng(const QString& path) {
    QImage image(path, "png");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The slides' backgrounds come out of the export exactly as they were captured, whatever
// they show.
TEST_F(PngExportTest, ExportedBackgroundsAreThePicturesPixelForPixel) {
    const QImage pictures[] = {noise(SizeX, SizeY), paintedScreen(SizeX, SizeY),
                               screenLike(SizeX, SizeY)};
    std::vector<Slide*> slides;
    for (const QImage& picture : pictures)
        slides.push_back(recorder.RecordCapture(Picture::bitmap(picture), std::nullopt));
    showNote(slides[1], QRect(5, 7, 21, 13));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);

    for (size_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(readPng(exported(slides[i]->bkImageRef() + "_bk.png")), pictures[i]);
    }
    QImage note = pictures[1].copy(5, 7, 21, 13);
    note.setPixel(0, 0, CropRenderer::Mark);
    EXPECT_EQ(readPng(exported(slides[1]->key() + "_n.png")), note);
}

// Exported screens stay about the size Qt's writer made them at the same level, or smaller.
TEST(PngFile, ScreensAreNoLargerThanQtsWriterMadeThem) {
    QTemporaryDir dir;
    int n = 0;
    for (const QImage& image : {paintedScreen(1280, 800), paintedScreen(1366, 768)}) {
        const QString path = dir.filePath(QStringLiteral("slide%1.png").arg(++n));
        PngFile::write(image, path);
        QByteArray qtBytes;
        QBuffer buffer(&qtBytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(PngFile::qualityFor(PngFile::DefaultCompression));
        ASSERT_TRUE(writer.write(image));
        EXPECT_LE(QFileInfo(path).size(), qtBytes.size() * 102 / 100);
        EXPECT_EQ(readPng(path), image);
    }
}

TEST(PngFile, ANullImageIsRefusedWithTheFileNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vide.png");
    try {
        PngFile::write(QImage(), path);
        FAIL() << "no error";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::InvalidPicture);
        EXPECT_TRUE(e.description().startsWith("Codage PNG impossible"))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
