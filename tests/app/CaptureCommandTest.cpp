#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>

#include "app/CaptureModeAction.h"
#include "app/frmCapture.h"
#include "app/frmMainFixture.h"
#include "capture/AccessibleLookup.h"
#include "capture/CaptureModeSettings.h"
#include "capture/CapturePlatform.h"
#include "capture/NullCaptureKey.h"
#include "capture/NullPointerReader.h"
#include "common/TestMessageBoxes.h"
#include "editor/ThumbViewer.h"
#include "model/TourOptionsCommand.h"
#include "richtext/RtfReader.h"

namespace {

QImage arrow() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    return image;
}

class CaptureCommandTest : public frmMainFixture {
  protected:
    void TearDown() override {
        qunsetenv("PELORAMA_CAPTURE");
        frmMainFixture::TearDown();
    }
    // Capture mode on the null desktop; `during` runs while the overlay is up.
    void runCapture(QAction* command, const std::function<void(frmCapture&)>& during) {
        qputenv("PELORAMA_CAPTURE", "null");
        window->setDialogRunner([&](QDialog& dialog) {
            auto& overlay = dynamic_cast<frmCapture&>(dialog);
            overlay.show();
            mainShownDuringCapture = window->isVisible();
            during(overlay);
            overlay.reject();
        });
        command->trigger();
    }
    bool mainShownDuringCapture = true;
};

TEST_F(CaptureCommandTest, EveryKeyPressBecomesASlideAndTheWindowComesBackOnTheLast) {
    newTour(1);
    runCapture(window->mnu_file(12), [](frmCapture& overlay) {
        auto& key = static_cast<NullCaptureKey&>(overlay.platform().key());
        auto& pointer = static_cast<NullPointerReader&>(overlay.platform().pointer());
        const QRect area = overlay.capturedArea();
        pointer.setState({area.topLeft() + QPoint(5, 6), arrow(), QPoint(1, 1), false});
        key.press();
        key.press();
        pointer.setState({area.topLeft() - QPoint(5, 6), arrow(), QPoint(1, 1), false});
        key.press();
    });

    EXPECT_FALSE(mainShownDuringCapture);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(CurrentTour->slides()->Count(), 4);
    EXPECT_EQ(shown(), CurrentTour->slides()->Item(4));
    EXPECT_EQ(window->Slider1()->value(), 4);
    EXPECT_EQ(window->ThumbViewer1()->SelectedThumb(), 4);
    EXPECT_EQ(caption(), "Pelorama - demo* [vue 4/4]");
    ASSERT_EQ(CurrentTour->CursorImages()->Count(), 1);
    const Slide* first = CurrentTour->slides()->Item(2);
    ASSERT_TRUE(first->hasCursor());
    EXPECT_EQ(QPoint(first->myCursor()->x(), first->myCursor()->y()), QPoint(5, 6));
    EXPECT_EQ(CurrentTour->CursorImages()->Item(first->myCursor()->cursorKey())->refCount(), 2);
    EXPECT_FALSE(CurrentTour->slides()->Item(4)->hasCursor());
}

TEST_F(CaptureCommandTest, TheToolbarCameraStartsCaptureModeToo) {
    newTour(0);
    int opened = 0;
    runCapture(window->tbrTop(QStringLiteral("tbrSnapshot")), [&](frmCapture& overlay) {
        ++opened;
        EXPECT_EQ(overlay.capturedArea().size(), QSize(CurrentTour->SizeX(), CurrentTour->SizeY()));
    });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CaptureCommandTest, OutsideAnX11SessionItSaysSoAndDoesNothingElse) {
    newTour(1);
    bool overlayOpened = false;
    window->setDialogRunner([&](QDialog&) { overlayOpened = true; });
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
    window->mnu_file(12)->trigger();  // the tests run on the offscreen platform
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "La capture d'écran nécessite une session X11 ou Wayland.");
    EXPECT_FALSE(overlayOpened);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(CurrentTour->slides()->Count(), 1);
}

}  // namespace

namespace {

// A desktop whose accessibility always names one button where the pointer is.
class NamingLookup : public AccessibleLookup {
  public:
    bool available() const override { return true; }
    void pointerRested(QPoint) override {}
    std::optional<AccessibleHit> latest() const override {
        if (!named) return std::nullopt;
        return AccessibleHit{AccessibleRole::PushButton, QStringLiteral("Enregistrer"), at, {}};
    }
    bool named = true;
    QPoint at;
};

// A capture remembers the click that made it and proposes the step written from what
// was clicked, beside the click; without a name, or with the setting off, no balloon.
TEST_F(CaptureCommandTest, AClickCaptureKeepsItsClickAndProposesItsStep) {
    newTour(1);
    NamingLookup desktop;
    desktop.at = QCursor::pos();
    CaptureModeAction action({window.get(), window->SlideViewer1(), window->ThumbViewer1(),
                              window->navigator(), [](QDialog&) {}, &desktop});
    QImage screen(CurrentTour->SizeX(), CurrentTour->SizeY(), QImage::Format_RGB32);
    const auto capture = [&](QRgb colour, std::optional<QPoint> click) {
        screen.fill(colour);
        action.record(Picture::bitmap(screen), std::nullopt, click);
        return CurrentTour->slides()->Item(CurrentTour->slides()->Count());
    };

    const Slide* clicked = capture(qRgb(10, 20, 30), QPoint(40, 30));
    ASSERT_TRUE(clicked->extras().click());
    EXPECT_EQ(clicked->extras().click()->at, QPoint(40, 30));
    const Balloon* step = clicked->myBalloon();
    EXPECT_TRUE(step->visible());
    EXPECT_EQ(RtfReader::plainText(step->rtfText()).trimmed(),
              QStringLiteral("Cliquez sur le bouton « Enregistrer »"));
    EXPECT_FALSE(step->geometry().contains(QPoint(40, 30)));

    desktop.named = false;
    EXPECT_FALSE(capture(qRgb(40, 50, 60), QPoint(10, 10))->myBalloon()->visible());

    desktop.named = true;
    desktop.at = QCursor::pos() + QPoint(100, 0);  // the answer is about another place
    EXPECT_FALSE(capture(qRgb(70, 80, 90), QPoint(10, 10))->myBalloon()->visible());

    desktop.at = QCursor::pos();
    CaptureModeSettings::setProposeStepText(false);
    const Slide* unwanted = capture(qRgb(100, 110, 120), QPoint(10, 10));
    CaptureModeSettings::setProposeStepText(true);
    EXPECT_FALSE(unwanted->myBalloon()->visible());
    EXPECT_TRUE(unwanted->extras().click());
}

}  // namespace

namespace {

// A capture size beyond the screen is told; an empty tour may take the screen's size,
// a tour with slides keeps its size and capture does not start.
TEST_F(CaptureCommandTest, ACaptureSizeBeyondTheScreenIsToldAndMayTakeTheScreens) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const auto oversize = [&](Tour& tour) {
        Tour::Options options = tour.options();
        options.sizeX = qint16(screen.width() + 100);
        options.sizeY = qint16(screen.height() + 20);
        tour.run(std::make_unique<TourOptionsCommand>(tour, QStringLiteral("taille"), options));
    };
    const QString says = QStringLiteral("La taille de capture (%1 × %2) dépasse l'écran (%3 × %4).")
                             .arg(screen.width() + 100)
                             .arg(screen.height() + 20)
                             .arg(screen.width())
                             .arg(screen.height());
    struct Case {
        int slides;
        MessageBoxes::Answer answer;
        bool started;
        QSize size;
    };
    const QSize large(screen.width() + 100, screen.height() + 20);
    for (const Case& c : {Case{0, MessageBoxes::Answer::Yes, true, screen},
                          Case{0, MessageBoxes::Answer::No, false, large},
                          Case{2, MessageBoxes::Answer::Ok, false, large}}) {
        SCOPED_TRACE(c.slides);
        newTour(c.slides, oversize);
        ScriptedMessageBoxes boxes{c.answer};
        bool started = false;
        runCapture(window->mnu_file(12), [&](frmCapture&) { started = true; });
        EXPECT_EQ(started, c.started);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(says)) << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(QSize(CurrentTour->SizeX(), CurrentTour->SizeY()), c.size);
        EXPECT_TRUE(window->isVisible());
        markUnmodified(*CurrentTour);
        window->setDialogRunner([](QDialog&) {});
    }
}

}  // namespace
