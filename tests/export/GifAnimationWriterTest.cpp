#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "export/GifAnimationWriter.h"
#include "frame/PeloramaError.h"

namespace {

const QSize Size(64, 40);

// A small screen: a title bar, a panel with a line of text, and a box that moves and
// changes colour with `step`, so that no two consecutive steps look the same.
QImage screen(int step) {
    QImage image(Size, QImage::Format_RGB32);
    image.fill(qRgb(236, 236, 236));
    QPainter painter(&image);
    painter.fillRect(0, 0, 64, 8, qRgb(40, 70, 160));
    painter.fillRect(2, 10, 60, 28, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, 10, 56, 12), Qt::AlignLeft, QStringLiteral("Étape"));
    painter.fillRect((step * 7) % 56, 22 + (step * 5) % 12, 8, 6,
                     QColor(200, (step * 40) % 256, 30));
    return image;
}

// Thousands of colours: more than a palette holds.
QImage gradient() {
    QImage image(Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 6, 128));
    return image;
}

struct Frame {
    QImage image;
    qint64 ms;
};

QByteArray written(const std::vector<Frame>& frames) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GifAnimationWriter writer(buffer, Size);
    for (const Frame& frame : frames) writer.add(frame.image, frame.ms);
    writer.finish();
    EXPECT_EQ(writer.bytesWritten(), bytes.size());
    return bytes;
}

// One image of the file as giflib reads it, and the screen once it is drawn.
struct DecodedFrame {
    QRect rect;
    int delayCs = 0;
    int disposal = -1;
    int colours = 0;  // in its local palette; 0 without one
    QImage shown;
};

struct Decoded {
    QSize screen;
    bool globalPalette = false;
    bool loopsForever = false;
    std::vector<DecodedFrame> frames;

    int totalCs() const {
        int total = 0;
        for (const DecodedFrame& frame : frames) total += frame.delayCs;
        return total;
    }
};

struct Reading {
    QByteArray bytes;
    qsizetype at = 0;
};

int readBytes(GifFileType* gif, GifByteType* to, int length) {
    auto* reading = static_cast<Reading*>(gif->UserData);
    const int n = int(qMin<qsizetype>(length, reading->bytes.size() - reading->at));
    std::memcpy(to, reading->bytes.constData() + reading->at, std::size_t(n));
    reading->at += n;
    return n;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

bool isLoopForever(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 &&
            data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0)
            return true;
    }
    return false;
}

Decoded decode(const QByteArray& bytes) {
    Reading reading{bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reading, readBytes, &error));
    Decoded decoded;
    if (!gif) {
        ADD_FAILURE() << GifErrorString(error);
        return decoded;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << GifErrorString(gif->Error);
        return decoded;
    }
    decoded.screen = QSize(gif->SWidth, gif->SHeight);
    decoded.globalPalette = gif->SColorMap != nullptr;
    decoded.loopsForever = gif->ImageCount > 0 && isLoopForever(gif->SavedImages[0]);
    QImage canvas(decoded.screen, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        DecodedFrame frame;
        frame.rect = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            frame.delayCs = control.DelayTime;
            frame.disposal = control.DisposalMode;
        }
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        frame.colours = desc.ColorMap ? desc.ColorMap->ColorCount : 0;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * desc.Width + x]];
                canvas.setPixel(desc.Left + x, desc.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        frame.shown = canvas;
        decoded.frames.push_back(frame);
    }
    return decoded;
}

// How far apart two pictures are: the mean difference of their channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// A drawn screen of few colours comes back as it was, give or take rounding.
constexpr double Close = 0.5;

// Every screen the file shows is one of the frames, in their order, and the last one
// shows the last frame.
void expectShowsFramesInOrder(const Decoded& decoded, const std::vector<Frame>& frames) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < decoded.frames.size(); ++i) {
        while (next < frames.size() &&
               meanDifference(decoded.frames[i].shown, frames[next].image) > Close)
            ++next;
        ASSERT_LT(next, frames.size()) << "image " << i << " shows no frame in order";
    }
    ASSERT_FALSE(decoded.frames.empty());
    EXPECT_LE(meanDifference(decoded.frames.back().shown, frames.back().image), Close);
}

TEST(GifAnimationWriter, AFileLoopsForeverEachFrameWithItsOwnPalette) {
    const std::vector<Frame> frames{{screen(0), 100}, {screen(1), 100}, {gradient(), 100}};
    const QByteArray bytes = written(frames);
    const Decoded decoded = decode(bytes);

    EXPECT_EQ(decoded.screen, Size);
    EXPECT_FALSE(decoded.globalPalette);
    EXPECT_TRUE(decoded.loopsForever);
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(decoded.frames[0].rect, QRect(QPoint(0, 0), Size)) << "the first frame is whole";
    for (const DecodedFrame& frame : decoded.frames) {
        EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
        EXPECT_GE(frame.colours, 2);
        EXPECT_LE(frame.colours, 256);
        EXPECT_EQ(frame.delayCs, 10);
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_LE(meanDifference(decoded.frames[i].shown, frames[i].image), i < 2 ? Close : 3.0)
            << "frame " << i;

    // Qt reads the same screens and delays.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << "frame " << i << ": " << reader.errorString().toStdString();
        EXPECT_EQ(meanDifference(read, decoded.frames[i].shown), 0.0) << "frame " << i;
    }
    EXPECT_FALSE(reader.canRead());
}

TEST(GifAnimationWriter, ASingleFrameIsOneWholeImage) {
    const std::vector<Frame> frames{{screen(3), 1500}};
    const Decoded decoded = decode(written(frames));
    ASSERT_EQ(decoded.frames.size(), 1u);
    EXPECT_EQ(decoded.frames[0].rect, QRect(QPoint(0, 0), Size));
    EXPECT_EQ(decoded.frames[0].delayCs, 150);
    EXPECT_TRUE(decoded.loopsForever);
    EXPECT_LE(meanDifference(decoded.frames[0].shown, frames[0].image), Close);
}

TEST(GifAnimationWriter, EqualFramesMergeAndFramesOfNoDurationAreSkipped) {
    const QImage a = screen(0);
    const QImage b = screen(1);
    const QImage c = screen(2);
    // The same picture in another format is still the same frame.
    const QImage aAgain = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // and so is one whose unused alpha bytes hold something else.
    QImage aUnusedAlpha = a.copy();
    for (int y = 0; y < a.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(aUnusedAlpha.scanLine(y));
        for (int x = 0; x < a.width(); ++x) line[x] &= 0x00FFFFFFu;
    }
    const std::vector<Frame> frames{{a, 100}, {aAgain, 50}, {aUnusedAlpha, 50}, {b, 0}, {a, 50},
                                    {b, 100}, {b, 100},     {c, 100},           {a, 0}};
    const Decoded decoded = decode(written(frames));
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(decoded.frames[0].delayCs, 25);
    EXPECT_EQ(decoded.frames[1].delayCs, 20);
    EXPECT_EQ(decoded.frames[2].delayCs, 10);
    EXPECT_LE(meanDifference(decoded.frames[1].shown, b), Close);
    EXPECT_LE(meanDifference(decoded.frames[2].shown, c), Close);
}

// Whatever the durations, the delays add up to the whole within 10 ms, no image has a
// delay of 0 (browsers stretch those), and what the last frame shows is not lost.
TEST(GifAnimationWriter, DelaysAddUpToTheWholeDuration) {
    struct Case {
        const char* name;
        std::vector<qint64> durations;
    };
    const auto repeated = [](qint64 ms, int count) { return std::vector<qint64>(count, ms); };
    const Case cases[] = {
        {"33 ms frames", repeated(33, 90)},
        {"5 ms frames", repeated(5, 40)},
        {"3 ms frames", repeated(3, 30)},
        {"1 ms frames", repeated(1, 25)},
        {"at 10 per second with a short tail", {100, 100, 100, 100, 33}},
        {"a short frame between long ones", {1000, 4, 1000}},
        {"mixed", {7, 13, 999, 1, 1, 1, 250, 66, 67, 66}},
        {"one long frame", {1234567}},
        {"one frame of 4 ms", {4}},
        {"a last frame of 3 ms after a 10 ms one", {10, 3}},
        {"a last frame of 3 ms after a long one", {2000, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Frame> frames;
        qint64 total = 0;
        for (std::size_t i = 0; i < c.durations.size(); ++i) {
            frames.push_back({screen(int(i)), c.durations[i]});
            total += c.durations[i];
        }
        const Decoded decoded = decode(written(frames));
        EXPECT_NEAR(decoded.totalCs() * 10.0, double(total), total < 5 ? 10.0 : 5.0);
        for (const DecodedFrame& frame : decoded.frames) EXPECT_GE(frame.delayCs, 1);
        EXPECT_LE(decoded.frames.size(), frames.size() + total / 655350);
        expectShowsFramesInOrder(decoded, frames);
    }
}

TEST(GifAnimationWriter, FramesOfThirtyThreeMillisecondsAreAllShown) {
    std::vector<Frame> frames;
    for (int i = 0; i < 30; ++i) frames.push_back({screen(i), 33});
    const Decoded decoded = decode(written(frames));
    ASSERT_EQ(decoded.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(decoded.frames[i].delayCs == 3 || decoded.frames[i].delayCs == 4) << i;
        EXPECT_LE(meanDifference(decoded.frames[i].shown, frames[i].image), Close) << i;
    }
}

// Only what changed goes into an image: its descriptor is the changed rectangle.
TEST(GifAnimationWriter, OnlyTheChangedRectangleIsWritten) {
    struct Case {
        const char* name;
        QRect changed;
    };
    const Case cases[] = {
        {"a box", QRect(10, 5, 8, 6)},
        {"one pixel in a corner", QRect(63, 39, 1, 1)},
        {"one pixel at the origin", QRect(0, 0, 1, 1)},
        {"a full-width line", QRect(0, 20, 64, 1)},
        {"everything", QRect(0, 0, 64, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = screen(0);
        QImage after = before;
        QPainter(&after).fillRect(c.changed, qRgb(12, 200, 90));
        const Decoded decoded = decode(written({{before, 200}, {after, 300}}));
        ASSERT_EQ(decoded.frames.size(), 2u);
        EXPECT_EQ(decoded.frames[0].rect, QRect(QPoint(0, 0), Size));
        EXPECT_EQ(decoded.frames[1].rect, c.changed);
        EXPECT_EQ(decoded.frames[1].shown, after) << "a plain colour is kept exactly";
    }
}

// A frame too short for a centisecond of its own is drawn with the next one: what it
// changed and the next one keeps still shows.
TEST(GifAnimationWriter, WhatAShortFrameChangedGoesOutWithTheNextOne) {
    const QImage a = screen(0);
    QImage b = a;
    QPainter(&b).fillRect(QRect(2, 2, 4, 4), Qt::red);
    QImage c = b;
    QPainter(&c).fillRect(QRect(50, 30, 6, 5), Qt::green);
    const Decoded decoded = decode(written({{a, 100}, {b, 3}, {c, 100}}));
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_TRUE(decoded.frames[1].rect.contains(QRect(2, 2, 4, 4)));
    EXPECT_TRUE(decoded.frames[1].rect.contains(QRect(50, 30, 6, 5)));
    EXPECT_EQ(decoded.totalCs(), 20);
    EXPECT_LE(meanDifference(decoded.frames[1].shown, c), Close);
}

TEST(GifAnimationWriter, ManyColoursStayCloseToTheFrame) {
    QImage shifted = gradient();
    QPainter(&shifted).fillRect(QRect(20, 10, 30, 20), QColor(255, 255, 255, 120));
    const std::vector<Frame> frames{{gradient(), 100}, {shifted, 100}};
    const Decoded decoded = decode(written(frames));
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.frames[1].rect, QRect(20, 10, 30, 20));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_LE(decoded.frames[i].colours, 256);
        EXPECT_LE(meanDifference(decoded.frames[i].shown, frames[i].image), 3.0) << i;
    }
}

// A device that takes `room` bytes, then refuses every write.
class RefusingDevice : public QIODevice {
  public:
    explicit RefusingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override {
        if (m_room <= 0) return -1;
        const qint64 n = qMin(length, m_room);
        m_room -= n;
        return n;
    }

  private:
    qint64 m_room;
};

// Writes three frames and finishes; the error, if any.
std::optional<PeloramaError> failureWriting(QIODevice& device, qint64* bytesWritten = nullptr) {
    try {
        GifAnimationWriter writer(device, Size);
        for (int i = 0; i < 3; ++i) {
            writer.add(screen(i), 100);
            if (bytesWritten) *bytesWritten = writer.bytesWritten();
        }
        writer.finish();
        if (bytesWritten) *bytesWritten = writer.bytesWritten();
    } catch (const PeloramaError& e) {
        return e;
    }
    return std::nullopt;
}

TEST(GifAnimationWriter, ARefusedWriteIsReportedWhereverItHappens) {
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_FALSE(failureWriting(buffer));
    }
    for (const qint64 room : {qint64(0), qint64(10), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(room);
        RefusingDevice device(room);
        qint64 written = 0;
        const std::optional<PeloramaError> failure = failureWriting(device, &written);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->description(),
                  QStringLiteral("erreur d'entrée-sortie sur le disque : animation GIF"));
        EXPECT_LE(written, room);
    }
    RefusingDevice roomy(whole.size());
    EXPECT_FALSE(failureWriting(roomy));
}

TEST(GifAnimationWriter, AFullDiskIsToldAsSuch) {
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no /dev/full";
    const std::optional<PeloramaError> failure = failureWriting(full);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), ErrNo::DiskFull);
    EXPECT_EQ(failure->description(), QStringLiteral("disque plein : /dev/full"));
}

TEST(GifAnimationWriter, AFrameOfAnotherSizeIsRefused) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    GifAnimationWriter writer(buffer, Size);
    writer.add(screen(0), 100);
    EXPECT_THROW(writer.add(QImage(65, 40, QImage::Format_RGB32), 100), PeloramaError);
    EXPECT_THROW(writer.add(QImage(), 100), PeloramaError);
    writer.finish();
    EXPECT_EQ(decode(buffer.data()).frames.size(), 1u);
}

}  // namespace
