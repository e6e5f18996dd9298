#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>

#include "common/LogWatch.h"
#include "common/TestMessageBoxes.h"
#include "editor/SlideDragData.h"
#include "editor/Thumb.h"
#include "imaging/CompressedImage.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using Answer = MessageBoxes::Answer;

// 0x00BBGGRR values of the colours the drawings are checked against.
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Green = 0x00FF00;
constexpr qint32 Blue = 0xFF0000;

class ThumbTest : public ::testing::Test {
  protected:
    void SetUp() override {}

    // Stores a background whose thumbnail is one plain colour.
    void storeImage(const QString& key, const QColor& colour) {
        QImage image(tour.SizeThumbX(), tour.SizeThumbY(), QImage::Format_RGB32);
        image.fill(colour);
        const CompressedImage stored = CompressedImage::fromPicture(Picture::bitmap(image));
        build.addBackground(key, {}, stored, 1);
    }

    Slide* addSlide(const QString& key, qint32 bkColor = White, const QString& image = {}) {
        Slide* s = build.addSlide(key);
        build.slide(s).Init();
        build.slide(s).setBkColor(bkColor);
        if (!image.isEmpty()) build.slide(s).setBkImageRef(image);
        return s;
    }

    // A pixel of the picture as the cell paints it, in picture coordinates.
    static QColor pixel(Thumb& thumb, QPoint at) {
        const QImage shot = thumb.grab().toImage();
        return shot.pixelColor(thumb.pictureArea().topLeft() + at);
    }

    TourBuilder build;

    Tour& tour = build.tour();
};

TEST_F(ThumbTest, CellSizeComesFromThumbnailSizeAndFont) {
    Thumb thumb;
    const int m = QFontMetrics(thumb.font()).height();
    ASSERT_GT(m, 0);
    EXPECT_EQ(thumb.margin(), m);
    EXPECT_EQ(thumb.size(), QSize(80 + 2 * m + 4, 60 + 2 * m + 4));

    thumb.setThumbSize(120, 90);
    EXPECT_EQ(thumb.size(), QSize(120 + 2 * m + 4, 90 + 2 * m + 4));
    EXPECT_EQ(thumb.pictureBox(), QRect(m, m, 124, 94));  // with its border
    EXPECT_EQ(thumb.pictureArea(), QRect(m + 2, m + 2, 120, 90));
    thumb.setSelected(true);  // no border, same place
    EXPECT_EQ(thumb.pictureBox(), QRect(m, m, 120, 90));

    QFont larger = thumb.font();
    larger.setPixelSize(20);
    thumb.setFont(larger);
    EXPECT_GT(thumb.margin(), m);
    EXPECT_EQ(thumb.width(), 120 + 2 * thumb.margin() + 4);
}

TEST_F(ThumbTest, DamagedThumbnailSizesStayBounded) {
    Thumb thumb;
    thumb.setSlide(addSlide("k"));
    thumb.setThumbSize(32767, -5);
    EXPECT_EQ(thumb.ThumbWidth(), Thumb::MaxSide);
    EXPECT_EQ(thumb.ThumbHeight(), 0);
    EXPECT_TRUE(thumb.picture().isNull());
    thumb.grab();  // paints without a picture
}

TEST_F(ThumbTest, ShowsTheStoredThumbnailOrTheBackgroundColour) {
    storeImage("green", Qt::green);
    storeImage("red", Qt::red);
    Slide* pictured = addSlide("a", Blue, "green");
    Slide* plain = addSlide("b", Blue);

    Thumb thumb;
    thumb.setSlide(pictured);
    EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::green));
    thumb.setSlide(plain);
    EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::blue));

    // The cell follows its slide's changes.
    build.slide(plain).setBkImageRef("red");
    EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::red));
    build.slide(plain).setBkImageRef(QString());
    build.slide(plain).setBkColor(Green);
    EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::green));
}

TEST_F(ThumbTest, MaskedSlideShowsARedCrossOverTheWholePicture) {
    Slide* s = addSlide("k");
    Thumb thumb;
    thumb.setSlide(s);
    const QList<QPoint> onCross{{3, 2}, {40, 30}, {76, 57}, {3, 57}, {76, 2}, {60, 15}};
    const QPoint offCross{40, 10};

    for (const QPoint& p : onCross) EXPECT_NE(pixel(thumb, p), QColor(Qt::red)) << p.x();
    build.slide(s).setMasked(true);
    for (const QPoint& p : onCross) EXPECT_EQ(pixel(thumb, p), QColor(Qt::red)) << p.x();
    EXPECT_EQ(pixel(thumb, offCross), QColor(Qt::white));
    thumb.setSelected(true);  // the cross moves with the picture
    for (const QPoint& p : onCross) EXPECT_EQ(pixel(thumb, p), QColor(Qt::red)) << p.x();
    build.slide(s).setMasked(false);
    for (const QPoint& p : onCross) EXPECT_NE(pixel(thumb, p), QColor(Qt::red)) << p.x();
}

TEST_F(ThumbTest, AFixedDisplayTimeShowsAClockInTheTopRightCornerOnAnyBackground) {
    constexpr qint32 Black = 0x000000;
    for (const qint32 background : {White, Black}) {
        SCOPED_TRACE(background);
        const QString key = QStringLiteral("k%1").arg(background);
        Thumb thumb;
        thumb.setSlide(addSlide(key, background));
        const QRect area = thumb.pictureArea();
        const QRect corner(area.right() - 15, area.top(), 16, 16);
        const QImage automatic = thumb.grab().toImage();

        tour.run(SlideEdits::setDisplayTime(tour, key, 2500));
        const QImage fixed = thumb.grab().toImage();
        ASSERT_EQ(fixed.size(), automatic.size());
        // Both a dark and a light stroke, so that one of them stands out whatever lies
        // under the clock.
        bool dark = false;
        bool light = false;
        for (int y = 0; y < fixed.height(); ++y)
            for (int x = 0; x < fixed.width(); ++x) {
                const QColor shown = fixed.pixelColor(x, y);
                if (!corner.contains(x, y)) {
                    ASSERT_EQ(shown, automatic.pixelColor(x, y)) << x << "," << y;
                    continue;
                }
                dark = dark || shown.lightness() < 64;
                light = light || shown.lightness() > 192;
            }
        EXPECT_TRUE(dark);
        EXPECT_TRUE(light);

        tour.undoStack()->undo();
        EXPECT_EQ(thumb.grab().toImage(), automatic);
    }
}

TEST_F(ThumbTest, NoteMiniatureIsScaledToTheThumbnail) {
    Slide* s = addSlide("k");  // 640 x 480 slides, 80 x 60 thumbnails: one eighth
    Thumb thumb;
    thumb.setSlide(s);
    auto note = build.note(s);
    note.setColor(Green);
    note.setX(160);
    note.setY(80);
    note.setNoteWidth(160);
    note.setNoteHeight(120);  // (20, 10) to (40, 25)
    EXPECT_EQ(pixel(thumb, {30, 17}), QColor(Qt::white)) << "hidden note";
    note.setVisible(true);
    EXPECT_EQ(pixel(thumb, {30, 17}), QColor(Qt::green));
    EXPECT_EQ(pixel(thumb, {20, 17}), QColor(Qt::black)) << "outline";
    EXPECT_EQ(pixel(thumb, {45, 17}), QColor(Qt::white));
    EXPECT_EQ(pixel(thumb, {30, 28}), QColor(Qt::white));
}

// The balloon's box is (50, 30) to (70, 50) on the thumbnail, with an arrow 4 pixels long:
// the body leaves a strip of that width free along the two sides that meet at the tip.
struct BalloonCase {
    qint32 arrowPos;
    QPoint inBody;
    QPoint besideBody;  // in the arrow's strip, away from the tip
};

class ThumbBalloonTest : public ThumbTest, public ::testing::WithParamInterface<BalloonCase> {};

TEST_P(ThumbBalloonTest, BodyLeavesRoomForTheArrowAtItsCorner) {
    const BalloonCase c = GetParam();
    Slide* s = addSlide("k");
    auto balloon = build.balloon(s);
    balloon.setColor(Blue);
    balloon.setX(400);
    balloon.setY(240);
    balloon.setBalWidth(160);
    balloon.setBalHeight(160);
    balloon.setArrowSize(32);
    balloon.setArrowPos(c.arrowPos);
    balloon.setVisible(true);
    Thumb thumb;
    thumb.setSlide(s);
    EXPECT_EQ(pixel(thumb, c.inBody), QColor(Qt::blue));
    EXPECT_EQ(pixel(thumb, c.besideBody), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(ArrowCorners, ThumbBalloonTest,
                         ::testing::Values(BalloonCase{0, {65, 45}, {51, 45}},
                                           BalloonCase{1, {55, 45}, {69, 45}},
                                           BalloonCase{2, {55, 35}, {69, 35}},
                                           BalloonCase{3, {65, 35}, {51, 35}}));

TEST_F(ThumbTest, UnknownArrowPositionDrawsNoBalloon) {
    Slide* s = addSlide("k");
    build.balloon(s).setColor(Blue);
    build.balloon(s).setX(400);
    build.balloon(s).setY(240);
    build.balloon(s).setArrowPos(7);
    build.balloon(s).setVisible(true);
    Thumb thumb;
    thumb.setSlide(s);
    EXPECT_EQ(pixel(thumb, {55, 35}), QColor(Qt::white));
}

TEST_F(ThumbTest, DegenerateTourSizesDrawNoMiniaturesButStillTheCross) {
    Slide* s = addSlide("k");
    build.note(s).setColor(Green);
    build.note(s).setVisible(true);
    build.slide(s).setMasked(true);
    build.setSizeX(0);  // a damaged file: no scale to apply
    Thumb thumb;
    thumb.setSlide(s);
    EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::red));
    EXPECT_EQ(pixel(thumb, {40, 10}), QColor(Qt::white));
}

TEST_F(ThumbTest, UnreadableThumbnailIsLoggedOnlyWhenShown) {
    build.addBackground("img", {}, {"not zlib", 8, 1000}, 1);
    Slide* damaged = addSlide("a", Blue, "img");
    Slide* missing = addSlide("b", Blue, "no such image");

    for (Slide* s : {damaged, missing}) {
        Thumb thumb;
        thumb.hide();
        LogWatch log;
        thumb.setSlide(s);  // hidden: nothing is read yet
        EXPECT_TRUE(log.added().isEmpty());
        EXPECT_EQ(pixel(thumb, {40, 30}), QColor(Qt::blue)) << "its colour instead";
        const QString logged = log.added();
        EXPECT_EQ(logged.count("Pile des appels"), 1);
        thumb.grab();  // read once, not at every paint
        EXPECT_EQ(log.added(), logged);
    }
}

// Mouse events as the window system delivers them.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

struct DragStartCase {
    const char* name;
    bool selected;
    QPoint moveBy;
    Qt::MouseButtons held;
    bool drags;
};

class ThumbDragStartTest : public ThumbTest, public ::testing::WithParamInterface<DragStartCase> {};

TEST_P(ThumbDragStartTest, DragBeginsFromTheSelectedThumbnailPastThreePixels) {
    const DragStartCase c = GetParam();
    Thumb thumb;
    thumb.setSlide(addSlide("k"));
    thumb.setSelected(c.selected);
    QSignalSpy started(&thumb, &Thumb::StartDrag);
    QSignalSpy clicked(&thumb, &Thumb::Click);
    const QPoint press = thumb.pictureArea().center();

    sendMouse(&thumb, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&thumb, QEvent::MouseMove, press + c.moveBy, Qt::NoButton, c.held);
    sendMouse(&thumb, QEvent::MouseButtonRelease, press + c.moveBy, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(started.size(), c.drags ? 1 : 0) << c.name;
    EXPECT_EQ(clicked.size(), c.drags ? 0 : 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ThumbDragStartTest,
    ::testing::Values(DragStartCase{"4 right", true, {4, 0}, Qt::LeftButton, true},
                      DragStartCase{"4 up", true, {0, -4}, Qt::LeftButton, true},
                      DragStartCase{"3 both ways", true, {3, -3}, Qt::LeftButton, false},
                      DragStartCase{"not selected", false, {10, 10}, Qt::LeftButton, false},
                      DragStartCase{
                          "two buttons", true, {10, 0}, Qt::LeftButton | Qt::RightButton, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ThumbTest, PressOnTheFrameNeitherClicksNorDrags) {
    Thumb thumb;
    thumb.setSelected(true);
    QSignalSpy started(&thumb, &Thumb::StartDrag);
    QSignalSpy clicked(&thumb, &Thumb::Click);
    sendMouse(&thumb, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&thumb, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::LeftButton);
    sendMouse(&thumb, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(clicked.isEmpty());
}

std::unique_ptr<QMimeData> slideData(const QString& key) {
    return SlideDragData::toMimeData(key);
}

struct DropCase {
    const char* name;
    std::function<std::unique_ptr<QMimeData>()> data;
    Qt::KeyboardModifiers modifiers;
    Qt::DropAction effect;
};

class ThumbDropTest : public ThumbTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ThumbDropTest, EffectDependsOnTheDataAndCtrl) {
    const DropCase c = GetParam();
    Thumb thumb;
    thumb.setSlide(addSlide("own"));
    QSignalSpy dropped(&thumb, &Thumb::SlideDropped);
    const std::unique_ptr<QMimeData> data = c.data();
    const QPoint onPicture = thumb.pictureArea().center();

    EXPECT_EQ(thumb.dragOver(data.get(), c.modifiers, onPicture), c.effect) << c.name;
    EXPECT_EQ(thumb.ShowDropTarget(), c.effect != Qt::IgnoreAction) << c.name;
    EXPECT_EQ(thumb.drop(data.get(), c.modifiers, onPicture), c.effect) << c.name;
    EXPECT_FALSE(thumb.ShowDropTarget());
    if (c.effect == Qt::IgnoreAction) {
        EXPECT_TRUE(dropped.isEmpty()) << c.name;
    } else {
        ASSERT_EQ(dropped.size(), 1) << c.name;
        EXPECT_EQ(dropped[0][0].toString(), "other");
        EXPECT_EQ(dropped[0][1].value<Qt::DropAction>(), c.effect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Data, ThumbDropTest,
    ::testing::Values(
        DropCase{"move", [] { return slideData("other"); }, Qt::NoModifier, Qt::MoveAction},
        DropCase{"copy", [] { return slideData("other"); }, Qt::ControlModifier, Qt::CopyAction},
        DropCase{"own slide", [] { return slideData("own"); }, Qt::NoModifier, Qt::IgnoreAction},
        DropCase{"own slide with Ctrl", [] { return slideData("own"); }, Qt::ControlModifier,
                 Qt::IgnoreAction},
        DropCase{"text",
                 [] {
                     auto data = std::make_unique<QMimeData>();
                     data->setText("other");
                     return data;
                 },
                 Qt::NoModifier, Qt::IgnoreAction},
        DropCase{"truncated",
                 [] {
                     auto data = std::make_unique<QMimeData>();
                     data->setData(SlideDragData::mimeType(), QByteArray("\x09"
                                                                         "12",
                                                                         3));
                     return data;
                 },
                 Qt::NoModifier, Qt::IgnoreAction}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ThumbTest, DragOverTheFrameAsksToScrollAndDropsThereAreRefused) {
    Thumb thumb;
    thumb.setSlide(addSlide("own"));
    QSignalSpy scroll(&thumb, &Thumb::AutoScroll);
    QSignalSpy dropped(&thumb, &Thumb::SlideDropped);
    const std::unique_ptr<QMimeData> data = slideData("other");
    const int m = thumb.margin();
    auto dragOver = [&](QPoint pos) {
        return thumb.dragOver(data.get(), Qt::NoModifier, pos) != Qt::IgnoreAction;
    };

    EXPECT_TRUE(dragOver(thumb.pictureArea().center()));
    EXPECT_FALSE(dragOver({m + 10, m - 1}));
    EXPECT_FALSE(thumb.ShowDropTarget()) << "left the picture";
    EXPECT_FALSE(dragOver({m + 10, thumb.height() - 1}));
    EXPECT_FALSE(dragOver({1, thumb.height() / 2}));  // beside the picture: no scrolling
    ASSERT_EQ(scroll.size(), 3);
    EXPECT_EQ(scroll[0][0].toInt(), Thumb::KeepRow);
    EXPECT_EQ(scroll[1][0].toInt(), Thumb::RowUp);
    EXPECT_EQ(scroll[2][0].toInt(), Thumb::RowDown);

    EXPECT_EQ(thumb.drop(data.get(), Qt::NoModifier, {1, 1}), Qt::IgnoreAction);
    EXPECT_TRUE(dropped.isEmpty());
}

TEST(SlideDragDataTest, KeyTravelsAsLengthByteThenItsCharacters) {
    const QString key = "4528712345678901234567890";  // 25 digits, the longest kind
    const QByteArray bytes = SlideDragData::encode(key);
    ASSERT_EQ(bytes.size(), 26);
    EXPECT_EQ(quint8(bytes[0]), 25);
    EXPECT_EQ(bytes.mid(1), key.toLatin1());
    EXPECT_EQ(SlideDragData::decode(bytes), key);

    const std::unique_ptr<QMimeData> data = SlideDragData::toMimeData(key);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data("application/x-pelorama-slide"), bytes);
    EXPECT_EQ(SlideDragData::keyOf(data.get()), key);
}

TEST(SlideDragDataTest, RefusesWhatCannotTravelOrDoesNotHold) {
    EXPECT_TRUE(SlideDragData::encode(QString()).isEmpty());
    EXPECT_TRUE(SlideDragData::encode(QString(256, '1')).isEmpty());
    EXPECT_EQ(SlideDragData::encode(QString(255, '1')).size(), 256);
    EXPECT_TRUE(SlideDragData::encode(QString::fromUtf8("12\u20AC")).isEmpty());
    EXPECT_FALSE(SlideDragData::toMimeData(QString()));

    const struct {
        QByteArray bytes;
        std::optional<QString> key;
    } cases[] = {
        {QByteArray(), std::nullopt},
        {QByteArray(1, '\0'), std::nullopt},
        {QByteArray("\x05"
                    "1234"),
         std::nullopt},  // promises more than it holds
        {QByteArray("\x02"
                    "1234"),
         QString("12")},  // the rest is not read
        {QByteArray("\xFF") + QByteArray(255, '7'), QString(255, '7')},
    };
    for (const auto& c : cases) EXPECT_EQ(SlideDragData::decode(c.bytes), c.key) << c.bytes.size();

    QMimeData text;
    text.setText("123");
    EXPECT_FALSE(SlideDragData::keyOf(&text));
    EXPECT_FALSE(SlideDragData::keyOf(nullptr));
}

}  // namespace
