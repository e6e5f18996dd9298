#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/HelpViewer.h"
#include "app/MainWindowAvailability.h"
#include "app/RestorableWindow.h"
#include "model/CaptureRecorder.h"

class AccessibleLookup;
class CaptureModeAction;
class CaptureRemote;
class DockPane;
class FullScreenPlayback;
class MainMenus;
class MainWindowLayout;
class MenuArray;
class PlaybackActions;
class PlaybackClock;
class QAction;
class QDialog;
class QSlider;
class QSpinBox;
class QToolBar;
class RecentFilesMenu;
class SlideActions;
class SlideExtrasDialogs;
class SlideNavigator;
class SlidePositionControls;
class SlideViewer;
class SpellingAction;
class TextsPane;
class ThumbViewer;
class Toolbars;
class Tour;
class TourFileActions;
class TourPlayer;
class UndoActions;

// The editing window: it builds the menus, the three toolbars, the three docking panes
// around the slide viewer and the slide slider, and wires them to the parts that do the
// work: SlideNavigator holds the current slide, which the slider, the strip, the viewer,
// the mask item and the caption follow; SlideActions, UndoActions, TourFileActions,
// PlaybackActions, CaptureModeAction and ExportTourAction carry out the commands;
// MainWindowAvailability says what each state leaves to the author, MainWindowLayout
// places the parts. The window reaches the tour only through currentTour().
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
    // Where `pelorama --capture` reaches capture mode; the program's start makes it
    // listen, so that windows made by tests never take the user's socket.
    CaptureRemote* captureRemote() const { return m_captureRemote; }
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

    // The owner of the current slide.
    SlideNavigator* navigator() const { return m_navigator; }
    // "Textes": every balloon and note text of the tour.
    TextsPane* textsPane() const { return m_texts; }

    // False while the tour plays.
    bool InDesignMode() const;
    void setInDesignMode(bool on);

    // Brings every item in line with the state of the document and the window's mode.
    void UpdateControls() override;
    void SetFormCaption();
    void Form_Resize();

    void ReadTourFile(const QString& strCmdFile);
    void SaveTourFile(bool saveAs);
    bool SaveIfTourDirty();

    // Turns one capture into a new last slide (one command) and shows it.
    void RecordCapture(const Picture& picSnapShot, const std::optional<CapturedCursor>& cursor);

    void setDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }
    void setHelpViewer(HelpViewer help) { m_help = std::move(help); }
    // The clock playback measures with (not owned); nullptr for the real one.
    void setPlaybackClock(PlaybackClock* clock);
    TourPlayer* player() const;
    // The window of full-screen playback, once it has been used.
    FullScreenPlayback* fullScreen() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPanes();
    void buildViewers();
    void buildParts();
    void connectCommands();
    void connectCurrentSlide();
    void onMenu(const MenuArray& menu, int index, std::function<void()> command);
    void onButton(QAction* button, std::function<void()> command);

    MainWindowAvailability::Target availabilityTarget(const QString& item) const;
    DialogRunner dialogRunner() const;
    CaptureModeAction captureMode();
    // Made when capture mode or the options first need it: it may start a thread.
    AccessibleLookup& accessibleLookup();

    // The parts that follow the tour let go of it and take the current one (or none).
    void attachTour(Tour* tour);
    void tourOpened();

    void NewTour();
    void NotYetDone();
    void ShowOptions();
    void DisplayToggle(int index);
    void exportTour();
    void capture();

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
    SlideNavigator* m_navigator = nullptr;
    TextsPane* m_texts = nullptr;
    SpellingAction* m_spelling = nullptr;
    std::unique_ptr<MainWindowLayout> m_layout;
    std::unique_ptr<SlideActions> m_slideActions;
    std::unique_ptr<UndoActions> m_undo;
    std::unique_ptr<PlaybackActions> m_playback;
    std::unique_ptr<SlideExtrasDialogs> m_extrasDialogs;
    DialogRunner m_runDialog;
    HelpViewer m_help;
    std::unique_ptr<AccessibleLookup> m_accessibleLookup;
    CaptureRemote* m_captureRemote;
};
