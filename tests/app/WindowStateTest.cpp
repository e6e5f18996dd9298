#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "app/DockPane.h"
#include "app/WindowState.h"
#include "app/frmMainFixture.h"
#include "frame/ProgramSettings.h"

namespace {

// ---------------------------------------------------------------------------------------
// Placing a stored geometry on the screens there are

TEST(WindowPlacementTest, AWindowNoScreenShowsComesBackCentredOnThePrimaryScreen) {
    const QRect primary(0, 0, 1366, 740);
    const QRect right(1366, 0, 1920, 1050);
    const struct {
        const char* what;
        QRect stored;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"on the screen", {100, 80, 800, 600}, {primary}, {100, 80, 800, 600}},
        {"on a second screen", {1500, 100, 1200, 800}, {primary, right}, {1500, 100, 1200, 800}},
        {"second screen gone", {1500, 100, 1200, 700}, {primary}, {83, 20, 1200, 700}},
        {"far away", {-5000, 9000, 800, 600}, {primary}, {283, 70, 800, 600}},
        {"only a corner shows", {1300, 700, 800, 600}, {primary}, {283, 70, 800, 600}},
        {"larger than the screen", {0, 0, 1920, 1080}, {primary}, {0, 0, 1366, 740}},
        {"title above the screen", {200, -300, 800, 600}, {primary}, {200, 0, 800, 600}},
        {"too small to use", {100, 100, 150, 100}, {primary}, {100, 100, 320, 240}},
        {"no geometry", {}, {primary}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowState::placed(c.stored, c.screens), c.placed);
    }
}

// ---------------------------------------------------------------------------------------
// What one session leaves and the next finds

class WindowStateTest : public frmMainFixture {
  protected:
    // Closes the window as the author does, then starts the next session's window.
    void nextSession() {
        ASSERT_TRUE(window->close());
        window.reset();
        CurrentTour.reset();
        window = std::make_unique<frmMain>();
        window->setDialogRunner([](QDialog&) {});
        WindowState::showRestored(*window);
        QApplication::processEvents();
    }
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowStateTest, TheFirstStartIsMaximised) {
    window.reset();
    ProgramSettings::open().clear();
    window = std::make_unique<frmMain>();
    WindowState::showRestored(*window);
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(WindowStateTest, PlacePanesAndDisplayChoicesComeBack) {
    newTour(2);
    const QRect geometry(screenArea().topLeft() + QPoint(20, 30), QSize(620, 440));
    window->showNormal();
    window->setGeometry(geometry);
    window->DockPaneRight()->resize(300, window->DockPaneRight()->height());
    window->DockPaneRight()->ClosePane();
    window->DockPaneLeft()->ClosePane();
    window->mnu_aff(0)->trigger();  // the icon bar hidden
    window->mnu_aff(3)->trigger();  // the bottom pane hidden
    const WindowState left = WindowState::of(*window);

    nextSession();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), geometry);
    EXPECT_FALSE(window->mnu_aff(0)->isChecked());
    EXPECT_TRUE(window->mnu_aff(1)->isChecked());
    EXPECT_TRUE(window->mnu_aff(2)->isChecked());
    EXPECT_FALSE(window->mnu_aff(3)->isChecked());
    EXPECT_TRUE(window->DockPaneLeft()->Closed());
    EXPECT_TRUE(window->DockPaneRight()->Closed());
    EXPECT_FALSE(window->DockPaneBottom()->Closed());
    EXPECT_EQ(WindowState::of(*window), left);

    // Expanded, the pane has the width it had before it was collapsed.
    window->DockPaneRight()->OpenPane();
    EXPECT_EQ(window->DockPaneRight()->width(), 300);

    // Shown with a tour, the panes and the bar follow the restored choices.
    newTour(2);
    EXPECT_FALSE(window->ToolbarTop()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->DockPaneBottom()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->DockPaneRight()->isVisibleTo(window.get()));
}

TEST_F(WindowStateTest, AMaximisedWindowComesBackMaximisedWithItsNormalPlace) {
    const QRect normal(screenArea().topLeft() + QPoint(40, 40), QSize(500, 400));
    window->showNormal();
    window->setGeometry(normal);
    window->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(window->isMaximized());

    nextSession();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), normal);
}

// Settings damaged by hand or by another program: what cannot be used is left out.
TEST_F(WindowStateTest, DamagedSettingsGiveWhatTheyCanAndTheRestAsBuilt) {
    const int builtRight = window->DockPaneRight()->width();
    {
        QSettings settings = ProgramSettings::open();
        settings.setValue(QStringLiteral("Fenêtre/Géométrie"), QStringLiteral("grande"));
    }
    EXPECT_FALSE(WindowState::read()) << "no usable place: as on the first start";

    {
        QSettings settings = ProgramSettings::open();
        settings.setValue(QStringLiteral("Fenêtre/Géométrie"), QRect(-4000, -4000, 640, 480));
        settings.setValue(QStringLiteral("Fenêtre/Aperçus/Taille"), QStringLiteral("large"));
        settings.setValue(QStringLiteral("Fenêtre/Outils/Taille"), 100000);
        settings.remove(QStringLiteral("Fenêtre/Affichage"));
    }
    window.reset();
    window = std::make_unique<frmMain>();
    WindowState::showRestored(*window);
    QApplication::processEvents();
    EXPECT_TRUE(screenArea().contains(window->geometry().center()));
    EXPECT_EQ(window->DockPaneRight()->width(), builtRight);
    EXPECT_EQ(window->DockPaneLeft()->width(), window->DockPaneLeft()->MaxSize());
    for (int i = 0; i < WindowState::DisplayItems; ++i)
        EXPECT_TRUE(window->mnu_aff(i)->isChecked());
}

}  // namespace
