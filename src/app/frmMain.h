#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/HelpViewer.h"
#include "app/MainWindowAvailability.h"
#include "app/RestorableWindow.h"
#include "model/CaptureRecorder.h"

class DockPane;
class FullScreenPlayback;
class MainMenus;
class MainWindowLayout;
class MenuArray;
class PlaybackClock;
class QAction;
class QDialog;
class QSlider;
class QSpinBox;
class QToolBar;
class RecentFilesMenu;
class Slide;
class SlideActions;
class SlideViewer;
class ThumbViewer;
class Toolbars;
class Tour;
class TourFileActions;
class TourPlayer;

// The editing window: menus, the three toolbars, the three docking panes around the
// slide viewer, the slide slider, and the commands of the editor. It follows the current
// tour: after each command, undo or redo it shows the slide concerned, works out which
// commands are available (UpdateControls, from MainWindowAvailability) and rebuilds its
// caption (SetFormCaption). Its layout is MainWindowLayout's, its slide commands
// SlideActions', playback TourPlayer's.
//
// Menu items are addressed by the fixed indexes of their menu: mnu_dia(16) is "&Masquer".
class frmMain : public QMainWindow, public RestorableWindow {
    Q_OBJECT
  public:
    // Shows a dialog modally and returns once it is closed; tests answer dialogs here.
    using DialogRunner = std::function<void(QDialog& dialog)>;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QAction* mnu_bar(int index) const;
    QAction* mnu_file(int index) const;
    QAction* mnu_dia(int index) const;
    QAction* mnu_tools(int index) const;
    QAction* mnu_tour(int index) const;
    QAction* mnu_aff(int index) const override;
    QWidget& windowWidget() override { return *this; }
    const QWidget& windowWidget() const override { return *this; }
    QAction* mnu_help(int index) const;
    // The recent tours at the end of the "&Fichier" menu.
    RecentFilesMenu* recentFiles() const { return m_recent; }
    // "&Annuler" and "&Rétablir" of the "&Édition" menu.
    QAction* mnu_undo() const;
    QAction* mnu_redo() const;
    // A ToolbarTop button by key ("tbrNew", ..., "tbrDelete", "tbrUndo", "tbrRedo").
    QAction* tbrTop(const QString& key) const;
    // tbrSlideTools and tbrPlay buttons by 1-based position.
    QAction* tbrSlideTool(int position) const;
    QAction* tbrPlayButton(int position) const;

    QToolBar* ToolbarTop() const;
    QToolBar* tbrSlideTools() const;
    QToolBar* tbrPlay() const;
    DockPane* DockPaneLeft() const override { return m_paneLeft; }
    DockPane* DockPaneRight() const override { return m_paneRight; }
    DockPane* DockPaneBottom() const override { return m_paneBottom; }
    QSlider* Slider1() const { return m_slider; }
    QSpinBox* UpDown1() const { return m_upDown; }
    SlideViewer* SlideViewer1() const { return m_viewer; }
    ThumbViewer* ThumbViewer1() const { return m_thumbs; }
    // The area between the top toolbar and the window's bottom edge that the panes and
    // the viewer share.
    QWidget* clientArea() const { return m_client; }

    // False while the tour plays or is exported.
    bool InDesignMode() const { return m_inDesignMode; }
    void setInDesignMode(bool on) { m_inDesignMode = on; }

    void UpdateControls() override;
    void UpdateScrollerValues();
    void SetFormCaption();
    void Form_Resize();

    void ReadTourFile(const QString& strCmdFile);
    void SaveTourFile(bool saveAs);
    bool SaveIfTourDirty();
    // "Exporter...": a modified tour may be saved first.
    void exportTour();

    // Capture mode: the main window hides while the capture frame is up.
    void Capture();
    // Turns one capture into a new last slide (one command) and shows it.
    void RecordCapture(const Picture& picSnapShot, const std::optional<CapturedCursor>& cursor);

    void setDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }
    void setHelpViewer(HelpViewer help) { m_help = std::move(help); }
    // The clock playback measures with (not owned); nullptr for the real one.
    void setPlaybackClock(PlaybackClock* clock);
    TourPlayer* player() const { return m_player.get(); }
    // The window of full-screen playback, once it has been used.
    FullScreenPlayback* fullScreen() const { return m_fullScreen; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Column = MainWindowAvailability::Column;

    void buildPanes();
    void buildViewers();
    void connectCommands();
    void onMenu(const MenuArray& menu, int index, std::function<void()> command);
    void onButton(QAction* button, std::function<void()> command);

    Column column() const;
    MainWindowAvailability::Target availabilityTarget(const QString& item) const;
    int slideCount() const;
    Slide* currentSlide() const;
    void runDialog(QDialog& dialog);

    // The views and the undo actions follow a new current tour (or none).
    void attachTour(Tour* tour);
    void updateUndoActions();
    // Shows the slide at a 1-based position, through the slider.
    void showPosition(int position);

    // Commands.
    void NewTour();
    void NotYetDone();
    void Previous();
    void Next();
    void First();
    void Last();
    void Undo();
    void Redo();
    void DesignModeCommand();
    void PlayTour();
    // Plays in a window over the whole screen; during playback, goes in or out of it.
    void PlayFullScreen();
    void leaveFullScreen();
    void ShowOptions();
    void DisplayToggle(int index);
    void ShowHelp();
    void ShowAbout();

    // Notifications.
    void Slider1_Change(int value);
    void SlideViewer1_SlideState(bool& balloonVisible, bool& noteVisible, bool& hasCursor,
                                 bool& cursorVisible);
    void ThumbViewer1_Click();
    void ThumbViewer1_MustRefresh(bool& doIt);
    void tourCommandApplied(const QString& focusKey);
    void tourOpened();

    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<Toolbars> m_toolbars;
    TourFileActions* m_files;
    RecentFilesMenu* m_recent = nullptr;
    QWidget* m_client = nullptr;
    DockPane* m_paneLeft = nullptr;
    DockPane* m_paneRight = nullptr;
    DockPane* m_paneBottom = nullptr;
    QSlider* m_slider = nullptr;
    QSpinBox* m_upDown = nullptr;
    SlideViewer* m_viewer = nullptr;
    ThumbViewer* m_thumbs = nullptr;
    std::unique_ptr<MainWindowLayout> m_layout;
    std::unique_ptr<SlideActions> m_slideActions;
    std::unique_ptr<TourPlayer> m_player;
    FullScreenPlayback* m_fullScreen = nullptr;
    QAction* m_stopKey = nullptr;  // Escape, while the tour plays
    PlaybackClock* m_clock = nullptr;
    Tour* m_attached = nullptr;
    bool m_inDesignMode = true;
    DialogRunner m_runDialog;
    HelpViewer m_help;
};
