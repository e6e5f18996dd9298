#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <future>

#include "app/CaptureRegionChooser.h"
#include "app/CaptureRemote.h"
#include "app/CaptureRequest.h"
#include "app/frmMainFixture.h"
#include "app/frmOptions.h"
#include "app/frmRegionCapture.h"
#include "capture/CaptureModeSettings.h"
#include "capture/CapturePlatform.h"
#include "capture/NullScreenGrabber.h"
#include "common/TestMessageBoxes.h"
#include "frame/PeloramaError.h"

namespace {

// A screen whose every pixel differs from its neighbours, so that an area off by one shows.
QImage desktop() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5 + x / 3) & 255, (x ^ y) & 255));
    return image;
}

// Capture mode on a desktop that lends nothing but its pixels, as the least a Wayland
// one does: no frame, no key, no clicks, no pointer.
class RegionCaptureTest : public frmMainFixture {
  protected:
    void SetUp() override {
        frmMainFixture::SetUp();
        qputenv("PELORAMA_CAPTURE", "null-region");
        newTour(1);
    }
    void TearDown() override {
        qunsetenv("PELORAMA_CAPTURE");
        frmMainFixture::TearDown();
    }

    QSize tourSize() const { return {CurrentTour->SizeX(), CurrentTour->SizeY()}; }

    // Runs F6; `during` runs while capture mode is up, `choose` answers each region
    // chooser (rejected when not given).
    void runCapture(const std::function<void(frmRegionCapture&)>& during,
                    const std::function<void(CaptureRegionChooser&)>& choose = {}) {
        window->setDialogRunner([&](QDialog& dialog) {
            if (auto* chooser = dynamic_cast<CaptureRegionChooser*>(&dialog)) {
                ++choosers;
                if (choose)
                    choose(*chooser);
                else
                    chooser->reject();
                return;
            }
            auto& mode = dynamic_cast<frmRegionCapture&>(dialog);
            mode.setStepAsideDelay(0);
            screen(mode).setDesktop(shownDesktop);
            mainShownDuringCapture = window->isVisible();
            panelShown = mode.panel()->isVisible();
            during(mode);
            mode.reject();
        });
        window->mnu_file(12)->trigger();
    }

    static NullScreenGrabber& screen(frmRegionCapture& mode) {
        return static_cast<NullScreenGrabber&>(mode.platform().screen());
    }

    QImage slidePicture(int index) const {
        const QString key = CurrentTour->slides()->Item(index)->bkImageRef();
        return CurrentTour->Bkgds()->Item(key).picture().toPicture().image().convertToFormat(
            QImage::Format_RGB32);
    }

    QImage shownDesktop = desktop();
    int choosers = 0;
    bool mainShownDuringCapture = true;
    bool panelShown = false;
};

TEST_F(RegionCaptureTest, TheKeptRegionIsCapturedWithoutAskingAndTheWindowStepsAside) {
    const QRect kept(QPoint(37, 21), tourSize());
    CaptureModeSettings::setCapturedRegion(kept);
    bool panelSeenDuringGrab = true;
    runCapture([&](frmRegionCapture& mode) {
        EXPECT_EQ(mode.region(), kept);
        screen(mode).setOnGrab([&](const QRect&) {
            panelSeenDuringGrab = panelSeenDuringGrab && mode.panel()->isVisible();
        });
        EXPECT_EQ(mode.captureNow(), QString());
        EXPECT_EQ(mode.captureNow(), QString());
        EXPECT_EQ(mode.statusText(), QStringLiteral("2 diapositives capturées."));
        EXPECT_TRUE(mode.panel()->isVisible());
        EXPECT_EQ(screen(mode).grabs(), QList<QRect>({kept, kept}));
    });
    EXPECT_EQ(choosers, 0);
    EXPECT_FALSE(mainShownDuringCapture);
    EXPECT_TRUE(panelShown);
    EXPECT_FALSE(panelSeenDuringGrab);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(CurrentTour->slides()->Count(), 3);
    EXPECT_EQ(slidePicture(2), shownDesktop.copy(kept));
    EXPECT_EQ(CurrentTour->slides()->Item(3)->bkImageRef(),
              CurrentTour->slides()->Item(2)->bkImageRef());
    EXPECT_FALSE(CurrentTour->slides()->Item(2)->hasCursor());
}

TEST_F(RegionCaptureTest, WithoutAFittingRegionTheAuthorChoosesOneOnAStillOfTheScreen) {
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* name;
        std::optional<QRect> kept;
    } cases[] = {
        {"never chosen", std::nullopt},
        {"off the screen now", QRect(screenRect.bottomRight() - QPoint(10, 10), tourSize())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramSettings::open().clear();
        if (c.kept) CaptureModeSettings::setCapturedRegion(*c.kept);
        choosers = 0;
        const int before = CurrentTour->slides()->Count();

        // Given up: capture mode does not start and the window stays.
        bool started = false;
        runCapture([&](frmRegionCapture&) { started = true; });
        EXPECT_EQ(choosers, 1);
        EXPECT_FALSE(started);
        EXPECT_TRUE(window->isVisible());

        // Chosen: kept in the settings and captured.
        QRect chosen;
        runCapture(
            [&](frmRegionCapture& mode) {
                EXPECT_EQ(mode.region(), chosen);
                EXPECT_EQ(mode.captureNow(), QString());
            },
            [&](CaptureRegionChooser& chooser) {
                chosen = chooser.region();
                chooser.accept();
            });
        EXPECT_EQ(choosers, 2);
        EXPECT_EQ(chosen.size(), tourSize());
        EXPECT_TRUE(screenRect.contains(chosen));
        EXPECT_EQ(CaptureModeSettings::capturedRegion(), chosen);
        ASSERT_EQ(CurrentTour->slides()->Count(), before + 1);
        EXPECT_EQ(slidePicture(before + 1), shownDesktop.copy(chosen));
    }
}

TEST_F(RegionCaptureTest, ChangingTheRegionTakesEffectAtOnceAndIsKept) {
    CaptureModeSettings::setCapturedRegion(QRect(QPoint(0, 0), tourSize()));
    const QRect moved(QPoint(101, 57), tourSize());
    std::optional<QRect> proposed;
    runCapture(
        [&](frmRegionCapture& mode) {
            mode.changeRegionAction()->trigger();
            EXPECT_EQ(mode.region(), moved);
            EXPECT_EQ(mode.captureNow(), QString());
            EXPECT_EQ(screen(mode).grabs().last(), moved);
        },
        [&](CaptureRegionChooser& chooser) {
            proposed = chooser.region();
            // The author drags the rectangle by (101, 57) on the full-screen still.
            chooser.resize(QGuiApplication::primaryScreen()->size());
            QTest::mousePress(&chooser, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseMove(&chooser, QPoint(60, 40));
            QTest::mouseMove(&chooser, QPoint(111, 67));
            QTest::mouseRelease(&chooser, Qt::LeftButton, {}, QPoint(111, 67));
            QTest::keyClick(&chooser, Qt::Key_Return);
        });
    EXPECT_EQ(proposed, QRect(QPoint(0, 0), tourSize()));
    EXPECT_EQ(CaptureModeSettings::capturedRegion(), moved);
    EXPECT_EQ(slidePicture(2), shownDesktop.copy(moved));
}

TEST_F(RegionCaptureTest, AFailedCaptureIsToldAndMakesNoSlide) {
    CaptureModeSettings::setCapturedRegion(QRect(QPoint(5, 5), tourSize()));
    const QString refusal = QStringLiteral("Le bureau a refusé la capture d'écran.");
    runCapture([&](frmRegionCapture& mode) {
        screen(mode).setOnGrab([&](const QRect&) {
            throw PeloramaError(1, QStringLiteral("Pelorama.Capture"), refusal);
        });
        EXPECT_EQ(mode.captureNow(), refusal);
        EXPECT_TRUE(mode.statusText().contains(refusal));
        EXPECT_TRUE(mode.panel()->isVisible());

        // From the menu or the button the author is told in a box.
        ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
        mode.captureAction()->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, refusal);
    });
    EXPECT_EQ(CurrentTour->slides()->Count(), 1);
}

TEST_F(RegionCaptureTest, ACaptureAskedDuringAnotherIsRefused) {
    CaptureModeSettings::setCapturedRegion(QRect(QPoint(5, 5), tourSize()));
    QString during;
    runCapture([&](frmRegionCapture& mode) {
        screen(mode).setOnGrab([&](const QRect&) {
            if (during.isEmpty()) during = mode.captureNow();
        });
        EXPECT_EQ(mode.captureNow(), QString());
    });
    EXPECT_EQ(during, QStringLiteral("Une capture est déjà en cours."));
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);
}

TEST_F(RegionCaptureTest, TheWindowSaysWhatThisDesktopDoesNotAllow) {
    CaptureModeSettings::setCapturedRegion(QRect(QPoint(5, 5), tourSize()));
    runCapture([&](frmRegionCapture& mode) {
        const QString said = mode.abilitiesText();
        EXPECT_TRUE(said.contains(QStringLiteral("« pelorama --capture »")));
        EXPECT_TRUE(said.contains(QStringLiteral("sans pointeur capturé")));
        EXPECT_FALSE(said.contains(QStringLiteral("accord")));
        EXPECT_EQ(mode.trayWindow()->trayIcon()->contextMenu()->actions().first(),
                  mode.captureAction());
    });
}

// In a Wayland session the options grey what no program can do there, and say why.
TEST_F(RegionCaptureTest, OnWaylandTheOptionsGreyClickCaptureAndStepText) {
    const std::optional<QByteArray> session = qEnvironmentVariableIsSet("XDG_SESSION_TYPE")
                                                  ? std::optional(qgetenv("XDG_SESSION_TYPE"))
                                                  : std::nullopt;
    qputenv("XDG_SESSION_TYPE", "wayland");
    bool seen = false;
    window->setDialogRunner([&](QDialog& dialog) {
        auto* options = dynamic_cast<frmOptions*>(&dialog);
        ASSERT_TRUE(options);
        seen = true;
        for (const char* name : {"chkAChaqueClic", "chkTexteAuto"}) {
            SCOPED_TRACE(name);
            auto* box = options->findChild<QCheckBox*>(QString::fromLatin1(name));
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->isEnabled());
            EXPECT_TRUE(box->toolTip().startsWith(QStringLiteral("Sur Wayland, ")));
        }
    });
    window->mnu_tour(11)->trigger();
    if (session)
        qputenv("XDG_SESSION_TYPE", *session);
    else
        qunsetenv("XDG_SESSION_TYPE");
    EXPECT_TRUE(seen);
}

// `pelorama --capture` reaches the capture mode under way, and only while it lasts.
TEST_F(RegionCaptureTest, TheCaptureCommandReachesCaptureModeWhileItLasts) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString socket = runtime.filePath(QStringLiteral("capture"));
    ASSERT_TRUE(window->captureRemote()->listen(socket));
    const auto ask = [&] {
        std::future<CaptureRequest::Outcome> asked =
            std::async(std::launch::async, [&] { return CaptureRequest::send(socket); });
        while (asked.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return asked.get();
    };
    CaptureModeSettings::setCapturedRegion(QRect(QPoint(5, 5), tourSize()));
    CaptureRequest::Outcome inside;
    runCapture([&](frmRegionCapture&) { inside = ask(); });
    EXPECT_EQ(inside.exitCode, 0) << inside.message.toStdString();
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);

    const CaptureRequest::Outcome after = ask();
    EXPECT_EQ(after.exitCode, 1);
    EXPECT_EQ(after.message, CaptureRemote::notCapturing());
    EXPECT_EQ(CurrentTour->slides()->Count(), 2);
}

}  // namespace
