#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <array>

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

TEST(WindowPlacementTest, PaneSizesLeaveTheSlideMostOfTheScreen) {
    using Sizes = std::array<int, WindowState::PaneCount>;
    // The main window's limits: left 40 to 496, right 144 to 473, bottom 17 to 541.
    const std::array<WindowState::Limits, WindowState::PaneCount> limits{
        {{40, 496}, {144, 473}, {17, 541}}};
    constexpr int Huge = 2147483647;
    const struct {
        const char* what;
        Sizes stored;
        QSize screen;
        Sizes fitted;
    } cases[] = {
        {"as an author leaves them", {40, 300, 56}, {1366, 768}, {40, 300, 56}},
        {"widest right pane on a large screen", {40, 473, 56}, {1920, 1080}, {40, 473, 56}},
        {"none stored", {0, 0, 0}, {1366, 768}, {0, 0, 0}},
        {"below the limits", {-5, 1, 0}, {1366, 768}, {40, 144, 0}},
        {"all huge", {Huge, Huge, Huge}, {1366, 768}, {496, 187, 256}},
        {"right pane too wide for a small screen", {40, 473, 56}, {800, 600}, {40, 360, 56}},
        {"huge on a tiny screen: the limits' smallest",
         {Huge, Huge, Huge},
         {200, 30},
         {40, 144, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowState::fittedPaneSizes(c.stored, limits, c.screen), c.fitted);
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
    window->mnu_aff(4)->trigger();  // the texts pane shown
    const WindowState left = WindowState::of(*window);

    nextSession();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), geometry);
    EXPECT_FALSE(window->mnu_aff(0)->isChecked());
    EXPECT_TRUE(window->mnu_aff(1)->isChecked());
    EXPECT_TRUE(window->mnu_aff(2)->isChecked());
    EXPECT_FALSE(window->mnu_aff(3)->isChecked());
    EXPECT_TRUE(window->mnu_aff(4)->isChecked());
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
    EXPECT_EQ(window->DockPaneLeft()->width(),
              std::min(window->DockPaneLeft()->MaxSize(),
                       screenArea().width() / 2 - window->DockPaneRight()->MinSize()));
    for (int i = 0; i < WindowState::DisplayItems; ++i)
        EXPECT_EQ(window->mnu_aff(i)->isChecked(), WindowState::DefaultShown[i]);
}

// Numbers no session wrote (the largest an int holds, or beyond): the window comes back
// on the screen and the slide keeps most of it.
TEST_F(WindowStateTest, HostileNumbersAreClampedToTheScreen) {
    constexpr int Huge = 2147483647;
    // As they stand in the settings file: some overflow as soon as they are read.
    const char* const geometries[] = {
        "@Rect(0 0 2147483647 2147483647)",
        "@Rect(2147483637 2147483637 640 480)",
        "@Rect(-2147483647 -2147483647 640 480)",
        "@Rect(-2147483648 -2147483648 2147483647 2147483647)",
        "@Rect(10 10 99999999999 480)",
    };
    for (const char* geometry : geometries) {
        SCOPED_TRACE(geometry);
        QString file;
        {
            QSettings settings = ProgramSettings::open();
            settings.clear();
            settings.setValue(QStringLiteral("Fenêtre/Géométrie"), QRect(1, 2, 3, 4));
            for (const char* pane : {"Outils", "Aperçus", "Commandes"})
                settings.setValue(QStringLiteral("Fenêtre/%1/Taille").arg(QString::fromUtf8(pane)),
                                  Huge);
            settings.setValue(QStringLiteral("Fenêtre/Agrandie"), false);
            settings.sync();
            file = settings.fileName();
        }
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray text = ini.readAll();
        ini.close();
        ASSERT_TRUE(text.contains("@Rect(1 2 3 4)"));
        text.replace("@Rect(1 2 3 4)", geometry);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
        ini.close();

        window.reset();
        CurrentTour.reset();
        window = std::make_unique<frmMain>();
        window->setDialogRunner([](QDialog&) {});
        WindowState::showRestored(*window);
        newTour(2);
        QApplication::processEvents();

        const QRect area = screenArea();
        EXPECT_TRUE(area.contains(window->geometry().center()));
        EXPECT_LE(window->width(), area.width());
        EXPECT_LE(window->height(), area.height());
        const int sides = window->DockPaneLeft()->width() + window->DockPaneRight()->width();
        EXPECT_LE(sides, area.width() / 2);
        EXPECT_LE(window->DockPaneBottom()->height(), area.height() / 3);
        window->showMaximized();
        QApplication::processEvents();
        EXPECT_GE(window->SlideViewer1()->width(), window->clientArea()->width() * 2 / 5);
    }
}

}  // namespace
