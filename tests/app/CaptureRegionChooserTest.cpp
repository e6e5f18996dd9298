#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "app/CaptureRegionChooser.h"
#include "common/WidgetInput.h"

namespace {

using WidgetInput::moveTo;
using WidgetInput::press;
using WidgetInput::sendMouse;

// The screen's picture has twice as many pixels as the window has points, as on a screen
// scaled by two: every move of the pointer counts double in the region.
constexpr int Scale = 2;
constexpr QSize Size(400, 300);

class CaptureRegionChooserTest : public ::testing::Test {
  public:  // the table of actions below reaches the helpers
    void open(std::optional<QRect> initial = std::nullopt, QSize size = Size) {
        QImage picture(screenSize() * Scale, QImage::Format_RGB32);
        picture.fill(Qt::white);
        chooser = std::make_unique<CaptureRegionChooser>(picture, size, initial);
        chooser->show();
        ASSERT_EQ(chooser->size(), screenSize()) << "full screen";
    }
    static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }
    static QSize picture() { return screenSize() * Scale; }
    static QRect centred(QSize size = Size) {
        QRect r(QPoint(), size);
        r.moveCenter(QRect(QPoint(), picture()).center());
        return r;
    }
    void release(QPoint at) {
        sendMouse(chooser.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void drag(QPoint from, QPoint to, std::optional<QPoint> via = std::nullopt) {
        press(chooser.get(), from);
        moveTo(chooser.get(), via.value_or((from + to) / 2));
        moveTo(chooser.get(), to);
        release(to);
    }
    void key(int code) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(chooser.get(), &event);
    }
    // The region in the window's points.
    QRect shown() const {
        const QRect r = chooser->region();
        return {r.topLeft() / Scale, r.size() / Scale};
    }

    std::unique_ptr<CaptureRegionChooser> chooser;
};

TEST_F(CaptureRegionChooserTest, DraggingMovesTheRegionByTheDragWithinTheScreen) {
    const QRect start(200, 100, Size.width(), Size.height());  // window points (100,50)-(300,200)
    const QPoint far =
        QPoint(picture().width(), picture().height()) - QPoint(Size.width(), Size.height());
    struct Case {
        const char* name;
        QPoint from, to;  // window points
        QPoint topLeft;   // picture pixels
        std::optional<QPoint> via = std::nullopt;
    } cases[] = {
        {"from inside", {150, 100}, {180, 140}, {260, 180}},
        {"from outside", {600, 500}, {590, 520}, {180, 140}},
        {"past the top left", {150, 100}, {0, 0}, {0, 0}},
        {"past the left only", {150, 100}, {20, 130}, {0, 160}},
        {"past the bottom right", {150, 100}, {2000, 2000}, far},
        // Once a drag, always a drag: ending near the start is not a click.
        {"there and back", {150, 100}, {151, 100}, {202, 100}, QPoint(250, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(start);
        ASSERT_EQ(chooser->region(), start);
        drag(c.from, c.to, c.via);
        EXPECT_EQ(chooser->region(), QRect(c.topLeft, Size));
        EXPECT_FALSE(chooser->isHidden()) << "a drag does not end the choice";
    }
}

TEST_F(CaptureRegionChooserTest, AClickCentresTheRegionOnItWithinTheScreen) {
    open(QRect(QPoint(0, 0), Size));
    press(chooser.get(), {300, 250});
    release({300, 250});
    EXPECT_EQ(chooser->region().center(), QPoint(600, 500));

    // A hand that trembles a little still clicks.
    press(chooser.get(), {200, 200});
    moveTo(chooser.get(), {201, 200});
    release({201, 200});
    EXPECT_EQ(chooser->region().center(), QPoint(402, 400));

    press(chooser.get(), {2, 3});
    release({2, 3});
    EXPECT_EQ(chooser->region(), QRect(QPoint(0, 0), Size));
    const QPoint corner(screenSize().width() - 1, screenSize().height() - 1);
    press(chooser.get(), corner);
    release(corner);
    EXPECT_EQ(chooser->region().bottomRight(), QRect(QPoint(), picture()).bottomRight());
}

TEST_F(CaptureRegionChooserTest, EnterOrADoubleClickTakesTheRegionAndEscapeCancels) {
    struct Case {
        const char* name;
        std::function<void(CaptureRegionChooserTest&)> act;
        QDialog::DialogCode result;
        std::optional<QPoint> centre = std::nullopt;  // else the region is kept as it was
    } cases[] = {
        {"Entrée", [](auto& t) { t.key(Qt::Key_Return); }, QDialog::Accepted},
        {"Entrée of the keypad", [](auto& t) { t.key(Qt::Key_Enter); }, QDialog::Accepted},
        {"double-click",
         [](auto& t) {
             press(t.chooser.get(), {300, 250});
             t.release({300, 250});
             sendMouse(t.chooser.get(), QEvent::MouseButtonDblClick, {300, 250}, Qt::LeftButton,
                       Qt::LeftButton);
             t.release({300, 250});
         },
         QDialog::Accepted, QPoint(600, 500)},
        {"Échap", [](auto& t) { t.key(Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        drag({150, 100}, {170, 110});
        const QRect chosen = chooser->region();
        ASSERT_NE(chosen, centred());
        chooser->setResult(-1);
        c.act(*this);
        EXPECT_EQ(chooser->result(), c.result);
        EXPECT_TRUE(chooser->isHidden());
        if (c.centre)
            EXPECT_EQ(chooser->region().center(), *c.centre);
        else
            EXPECT_EQ(chooser->region(), chosen);
    }
}

TEST_F(CaptureRegionChooserTest, TheLastRegionIsUsedWhenItFitsTheScreen) {
    const QSize whole = picture();
    struct Case {
        const char* name;
        std::optional<QRect> initial;
        QSize size;
        QRect region;
    } cases[] = {
        {"none", std::nullopt, Size, centred()},
        {"fits", QRect(10, 20, 400, 300), Size, QRect(10, 20, 400, 300)},
        {"against the corner", QRect(QPoint(whole.width() - 400, whole.height() - 300), Size), Size,
         QRect(QPoint(whole.width() - 400, whole.height() - 300), Size)},
        {"its place, the tour's size", QRect(10, 20, 50, 50), Size, QRect(10, 20, 400, 300)},
        {"partly off the screen", QRect(whole.width() - 100, 20, 400, 300), Size, centred()},
        {"on another screen", QRect(-900, 0, 400, 300), Size, centred()},
        {"a screen smaller than the tour", QRect(10, 20, 400, 300), whole + QSize(10, 10),
         QRect(QPoint(), whole)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.initial, c.size);
        EXPECT_EQ(chooser->region(), c.region);
    }
}

TEST_F(CaptureRegionChooserTest, TheScreenIsDimmedOutsideTheRegionAndTheHintNeverHidesIt) {
    open(QRect(QPoint(200, 400), Size));
    const QImage seen = chooser->grab().toImage();
    const QRect r = shown();
    EXPECT_EQ(QColor(seen.pixel(r.center())), QColor(Qt::white)) << "inside";
    EXPECT_EQ(QColor(seen.pixel(r.topLeft() + QPoint(3, 3))), QColor(Qt::white));
    for (const QPoint outside : {r.topLeft() - QPoint(5, 5), r.bottomRight() + QPoint(5, 5),
                                 QPoint(screenSize().width() - 2, r.center().y())})
        EXPECT_LT(qGray(seen.pixel(outside)), 160) << outside.x() << "," << outside.y();

    // The hint takes the top, or the bottom while the region is up there.
    const QLabel* hint = chooser->hint();
    EXPECT_TRUE(hint->text().contains("Entrée")) << hint->text().toStdString();
    EXPECT_EQ(hint->y(), 0);
    EXPECT_FALSE(hint->geometry().intersects(shown()));
    drag({200, 300}, {200, 0});
    ASSERT_EQ(chooser->region().top(), 0);
    EXPECT_EQ(hint->geometry().bottom(), screenSize().height() - 1);
    EXPECT_FALSE(hint->geometry().intersects(shown()));
    drag({200, 300}, {200, 450});
    EXPECT_EQ(hint->y(), 0);
}

}  // namespace
