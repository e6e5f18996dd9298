#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "app/HelpViewer.h"
#include "model/CaptureRecorder.h"

class DockPane;
class MainMenus;
class MenuArray;
class QAction;
class QDialog;
class QSlider;
class QSpinBox;
class QToolBar;
class Slide;
class SlideViewer;
class ThumbViewer;
class Toolbars;
class TourFileCommands;

// The editing window: menus, the three toolbars, the three docking panes around the
// slide viewer, the slide slider, and every command of the editor. After each command it
// works out which commands are available (UpdateControls) and rebuilds its caption
// (SetFormCaption). It works on the program-wide CurrentTour.
//
// Menu items are addressed by the fixed indexes of their menu: mnu_dia(16) is "&Masquer".
class frmMain : public QMainWindow {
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
    QAction* mnu_aff(int index) const;
    QAction* mnu_help(int index) const;
    // A ToolbarTop button by key ("tbrNew", ..., "tbrDelete").
    QAction* tbrTop(const QString& key) const;
    // tbrSlideTools and tbrPlay buttons by 1-based position.
    QAction* tbrSlideTool(int position) const;
    QAction* tbrPlayButton(int position) const;

    QToolBar* ToolbarTop() const;
    QToolBar* tbrSlideTools() const;
    QToolBar* tbrPlay() const;
    DockPane* DockPaneLeft() const { return m_paneLeft; }
    DockPane* DockPaneRight() const { return m_paneRight; }
    DockPane* DockPaneBottom() const { return m_paneBottom; }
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

    void UpdateControls();
    void UpdateScrollerValues();
    void SetFormCaption();
    void Form_Resize();

    // Adds an empty slide before the slide keyed beforeKey (at the end when empty) and
    // shows it.
    void InsertNewSlide(const QString& beforeKey);
    // Adds a copy right after the source and shows it.
    void DuplicateSlide(Slide* source);

    void ReadTourFile(const QString& strCmdFile);
    void SaveTourFile(bool saveAs);
    bool SaveIfTourDirty();

    // Capture mode: the main window hides while the capture frame is up.
    void Capture();
    // Turns one capture into a new last slide and shows it.
    void RecordCapture(const Picture& picSnapShot, const std::optional<CapturedCursor>& cursor);

    void setDialogRunner(DialogRunner run) { m_runDialog = std::move(run); }
    void setHelpViewer(HelpViewer help) { m_help = std::move(help); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Column { NoTour, NoSlide, OneSlide, Slides, Execution };

    void buildPanes();
    void buildViewers();
    void connectCommands();
    void onMenu(const MenuArray& menu, int index, std::function<void()> command);
    void onButton(QAction* button, std::function<void()> command);

    Column column() const;
    void applyColumn(Column c);
    int slideCount() const;
    Slide* currentSlide() const;
    void runDialog(QDialog& dialog);

    // Commands.
    void NewTour();
    void NotYetDone();
    void Previous();
    void Next();
    void First();
    void Last();
    void NewSlide();
    void Duplicate();
    void Delete();
    void CopyOrMove(bool move);
    void MaskToggle();
    void ToggleBalloon();
    void ToggleNote();
    void ToggleCursor();
    void DesignModeCommand();
    void PlayTour();
    void ShowOptions();
    void DisplayToggle(int index);
    void ShowHelp();
    void ShowAbout();

    // Notifications.
    void Slider1_Change(int value);
    void SlideViewer1_SlideState(bool& balloonVisible, bool& noteVisible, bool& hasCursor,
                                 bool& cursorVisible);
    void SlideViewer1_PlayMore(bool& cancel);
    void ThumbViewer1_Click();
    void ThumbViewer1_MustRefresh(bool& doIt);
    void DockPaneRight_Resize();
    void DockPaneBottom_Resize();
    void tourOpened();

    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<Toolbars> m_toolbars;
    TourFileCommands* m_files;
    QWidget* m_client = nullptr;
    DockPane* m_paneLeft = nullptr;
    DockPane* m_paneRight = nullptr;
    DockPane* m_paneBottom = nullptr;
    QSlider* m_slider = nullptr;
    QSpinBox* m_upDown = nullptr;
    SlideViewer* m_viewer = nullptr;
    ThumbViewer* m_thumbs = nullptr;
    bool m_inDesignMode = true;
    bool m_layingOut = false;
    DialogRunner m_runDialog;
    HelpViewer m_help;
};
