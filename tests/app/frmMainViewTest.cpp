#include <QScreen>
#include <QSlider>
#include <QTest>

#include "app/DockPane.h"
#include "app/FitToWindowSetting.h"
#include "app/FullScreenPlayback.h"
#include "app/frmMainFixture.h"
#include "editor/PlaybackFakeClock.h"
#include "editor/TourPlayer.h"
#include "model/TourBuilder.h"

namespace {

// The main window as the author meets it: active, its keys going through the shortcuts.
class frmMainViewTest : public frmMainFixture {
  protected:
    void SetUp() override {
        FitToWindowSetting::setEnabled(false);
        frmMainFixture::SetUp();
        window->setPlaybackClock(&clock);
        activate(window.get());
    }
    void TearDown() override {
        window->setPlaybackClock(nullptr);
        frmMainFixture::TearDown();
        // The next test starts at 1:1 again.
        ProgramSettings::open().remove(QStringLiteral("Affichage/AjusterFenetre"));
    }

    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    SlideViewer* viewer() const { return window->SlideViewer1(); }
    bool playing() const { return window->player() && window->player()->isPlaying(); }

    PlaybackFakeClock clock;
};

TEST_F(frmMainViewTest, CtrlZeroFitsTheSlideToTheWindowAndTheNextSessionRemembers) {
    newTour(1);
    QAction* fit = window->mnu_aff(11);
    EXPECT_EQ(fit->text(), "Ajuster à la fenêtre");
    EXPECT_FALSE(fit->isChecked());
    EXPECT_FALSE(viewer()->fitToWindow());
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(window->mnu_aff(i)->isChecked()) << i;

    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(fit->isChecked());
    EXPECT_TRUE(viewer()->fitToWindow());
    EXPECT_LE(viewer()->viewScale(), 1.0);
    EXPECT_TRUE(viewer()->contentsRect().contains(viewer()->slideArea())) << "the whole slide";

    // The next session.
    window.reset();
    CurrentTour.reset();
    window = std::make_unique<frmMain>();
    EXPECT_TRUE(window->mnu_aff(11)->isChecked());
    EXPECT_TRUE(viewer()->fitToWindow());
    // Even before a tour is open, when the menu is still hidden.
    window->mnu_aff(11)->trigger();
    EXPECT_FALSE(viewer()->fitToWindow());
    EXPECT_FALSE(FitToWindowSetting::enabled());
}

TEST_F(frmMainViewTest, EscapeStopsPlaybackAndIsLeftAloneOtherwise) {
    newTour(3, showNotes);
    goTo(2);
    Slide* start = shown();
    EXPECT_FALSE(window->findChild<QAction*>("StopPlayback")->isEnabled())
        << "Escape belongs to the focused control in design mode";

    window->mnu_tour(1)->trigger();
    ASSERT_TRUE(playing());
    clock.run(1);  // the first note's time is over: the second one shows
    QTest::keyClick(viewer()->slideSurface(), Qt::Key_Escape);
    EXPECT_FALSE(playing());
    EXPECT_FALSE(clock.pending());
    EXPECT_TRUE(window->InDesignMode());
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(caption(), "Pelorama - demo [vue 2/3]");
}

class FullScreenTest : public frmMainViewTest {
  protected:
    // A red first slide in a tour of two: what shows in the middle of the screen.
    void SetUp() override {
        frmMainViewTest::SetUp();
        newTour(2, [](Tour& tour) {
            tour.run(
                SlideEdits::setBackgroundColor(tour, tour.slides()->Item(1)->key(), 0x000000FF));
        });
        goTo(1);
    }

    // The viewer is back in the main window, as it was.
    void expectBackHome() {
        EXPECT_FALSE(playing());
        EXPECT_TRUE(window->InDesignMode());
        EXPECT_FALSE(window->fullScreen()->isVisible());
        EXPECT_EQ(viewer()->parentWidget(), window->clientArea());
        EXPECT_TRUE(viewer()->isVisible());
        EXPECT_EQ(viewer()->BorderStyle(), 1);
        EXPECT_FALSE(viewer()->fitToWindow());
        EXPECT_EQ(viewer()->viewScale(), 1.0);
        EXPECT_EQ(shown(), CurrentTour->slides()->Item(1));
        EXPECT_EQ(viewer()->geometry().left(), window->DockPaneLeft()->width())
            << "placed again between the panes";
    }
};

TEST_F(FullScreenTest, F11PlaysOnTheWholeScreenCentredOnBlackAndTheEndComesBack) {
    QTest::keyClick(window.get(), Qt::Key_F11);
    ASSERT_TRUE(playing());
    FullScreenPlayback* host = window->fullScreen();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(host->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(viewer()->window(), host);
    EXPECT_EQ(host->geometry(), host->screen()->geometry());

    // Centred, at real size when the screen is large enough, smaller otherwise.
    const QSize slide(CurrentTour->SizeX(), CurrentTour->SizeY());
    const QRect area = viewer()->slideArea();
    const QSize screen = host->size();
    EXPECT_DOUBLE_EQ(viewer()->viewScale(), std::min({1.0, qreal(screen.width()) / slide.width(),
                                                      qreal(screen.height()) / slide.height()}));
    EXPECT_LE(std::abs(area.center().x() - screen.width() / 2), 1);
    EXPECT_LE(std::abs(area.center().y() - screen.height() / 2), 1);
    const QImage shot = host->grab().toImage();
    EXPECT_EQ(shot.pixelColor(area.center()), QColor(Qt::red));
    if (area.left() > 0) {
        EXPECT_EQ(shot.pixelColor(area.left() / 2, area.center().y()), Qt::black);
    }
    if (area.top() > 0) {
        EXPECT_EQ(shot.pixelColor(area.center().x(), area.top() / 2), Qt::black);
    }

    EXPECT_EQ(clock.run(), 2) << "two bare slides, each its base time";
    expectBackHome();
}

TEST_F(FullScreenTest, EscapeOnTheFullScreenStopsAndComesBack) {
    window->mnu_tour(3)->trigger();
    ASSERT_TRUE(playing());
    activate(window->fullScreen());
    QTest::keyClick(viewer()->slideSurface(), Qt::Key_Escape);
    expectBackHome();
    EXPECT_FALSE(clock.pending());
}

TEST_F(FullScreenTest, F11DuringPlaybackGoesInAndOutOfTheFullScreen) {
    window->mnu_tour(1)->trigger();
    ASSERT_TRUE(playing());
    EXPECT_EQ(viewer()->window(), window.get());
    window->mnu_tour(3)->trigger();
    EXPECT_EQ(viewer()->window(), window->fullScreen());
    ASSERT_TRUE(playing());
    window->mnu_tour(3)->trigger();
    EXPECT_EQ(viewer()->window(), window.get());
    EXPECT_TRUE(playing()) << "playback goes on";
    clock.run();
    expectBackHome();
}

TEST_F(FullScreenTest, ClosingTheFullScreenWindowStopsPlayback) {
    window->mnu_tour(3)->trigger();
    ASSERT_TRUE(playing());
    window->fullScreen()->close();
    expectBackHome();
}

}  // namespace
