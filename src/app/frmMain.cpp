#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>

#include "app/CaptureModeAction.h"
#include "app/CaptureRemote.h"
#include "app/DockPane.h"
#include "app/ExportGuideAction.h"
#include "app/ExportMediaAction.h"
#include "app/ExportTourAction.h"
#include "app/FitToWindowSetting.h"
#include "app/LastFolder.h"
#include "app/MainMenus.h"
#include "app/MainWindowLayout.h"
#include "app/NewTourAction.h"
#include "app/PlaybackActions.h"
#include "app/ProgramIcon.h"
#include "app/RecentFilesMenu.h"
#include "app/SlideActions.h"
#include "app/SlideExtrasDialogs.h"
#include "app/SlideNavigator.h"
#include "app/SlidePositionControls.h"
#include "app/SpellingAction.h"
#include "app/TemplateChoice.h"
#include "app/TextsPane.h"
#include "app/Toolbars.h"
#include "app/TourFileActions.h"
#include "app/UndoActions.h"
#include "app/WindowCaption.h"
#include "app/WindowState.h"
#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "app/general.h"
#include "capture/AccessibleLookupFactory.h"
#include "capture/CaptureSession.h"
#include "editor/ImageDropTarget.h"
#include "editor/ImageImporter.h"
#include "editor/SlideMarksLayer.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/Tour.h"

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      m_menus(std::make_unique<MainMenus>(menuBar())),
      m_toolbars(std::make_unique<Toolbars>(this)),
      m_files(new TourFileActions(this, this)),
      m_navigator(new SlideNavigator(this)),
      m_captureRemote(new CaptureRemote(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon::icon());
    addToolBar(Qt::TopToolBarArea, m_toolbars->ToolbarTop);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setAutoFillBackground(true);
    QPalette workspace = m_client->palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    m_client->setPalette(workspace);
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    buildViewers();
    buildPanes();
    buildParts();
    connectCurrentSlide();
    connectCommands();
    // The view follows the check mark, which Ctrl+0 flips even while the menu is hidden.
    mnu_aff(11)->setChecked(FitToWindowSetting::enabled());
    m_viewer->setFitToWindow(mnu_aff(11)->isChecked());
    connect(mnu_aff(11), &QAction::toggled, this, [this](bool on) {
        m_viewer->setFitToWindow(on);
        FitToWindowSetting::setEnabled(on);
    });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.size() * 4 / 5);
        move(available.center() - rect().center());
    }

    UpdateControls();
}

frmMain::~frmMain() {
    // The views let go of the tour before it goes; then playback gives the viewer back.
    attachTour(nullptr);
    m_playback.reset();
}

void frmMain::buildViewers() {
    m_viewer = new SlideViewer(m_client);
    m_viewer->setObjectName(QStringLiteral("SlideViewer1"));
    m_viewer->setBorderStyle(1);
    // The slide tools' buttons show the state of the slide on view.
    connect(
        m_viewer, &SlideViewer::SlideState, this,
        [this](bool& balloonVisible, bool& noteVisible, bool& hasCursor, bool& cursorVisible) {
            m_toolbars->slideTool(1)->setChecked(balloonVisible);
            m_toolbars->slideTool(2)->setChecked(noteVisible);
            QAction* cursor = m_toolbars->slideTool(3);
            cursor->setEnabled(hasCursor);
            cursor->setChecked(hasCursor && cursorVisible);
            SetFormCaption();
        },
        Qt::DirectConnection);
}

void frmMain::buildPanes() {
    using L = MainWindowLayout;
    const auto makePane = [this](const char* name, DockPane::Align side, int min, int max,
                                 bool canResize, const QString& caption) {
        auto* pane = new DockPane(m_client);
        pane->setObjectName(QString::fromLatin1(name));
        pane->setDockSide(side);
        pane->setMaxSize(max);
        pane->setMinSize(min);
        pane->setCanResize(canResize);
        pane->setCaption(caption);
        return pane;
    };
    m_paneLeft = makePane("DockPaneLeft", DockPane::Align::Left, L::LeftMin, L::LeftMax, false,
                          QStringLiteral("Outils"));
    m_paneRight = makePane("DockPaneRight", DockPane::Align::Right, L::RightMin, L::RightMax, true,
                           QStringLiteral("Aperçus"));
    m_paneBottom = makePane("DockPaneBottom", DockPane::Align::Bottom, L::BottomMin, L::BottomMax,
                            false, QStringLiteral("Commandes"));
    m_paneLeft->resize(L::LeftStart, 300);
    m_paneRight->resize(L::RightStart, 300);
    m_paneBottom->resize(600, L::BottomStart);

    QToolBar* tools = m_toolbars->tbrSlideTools;
    tools->setParent(m_paneLeft);
    tools->move(2, L::PaneContentTop);
    tools->adjustSize();

    m_thumbs = new ThumbViewer(m_paneRight);
    m_thumbs->setObjectName(QStringLiteral("ThumbViewer1"));
    // A strip out of sight does not redraw.
    connect(
        m_thumbs, &ThumbViewer::MustRefresh, this,
        [this](bool& doIt) { doIt = m_thumbs->isVisibleTo(this); }, Qt::DirectConnection);

    QToolBar* play = m_toolbars->tbrPlay;
    play->setParent(m_paneBottom);
    play->adjustSize();
    m_slider = new QSlider(Qt::Horizontal, m_paneBottom);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_upDown = new QSpinBox(m_paneBottom);
    m_upDown->setObjectName(QStringLiteral("UpDown1"));

    m_texts = new TextsPane(m_client, *m_navigator, this);
    connect(m_texts->pane(), &DockPane::Resize, this, &frmMain::Form_Resize);

    connect(m_paneLeft, &DockPane::Resize, this, &frmMain::Form_Resize);
    connect(m_paneRight, &DockPane::Resize, this, [this] { m_layout->layOutRightPane(); });
    connect(m_paneBottom, &DockPane::Resize, this, [this] { m_layout->layOutBottomPane(); });
    connect(m_paneRight, &DockPane::Collapse, m_thumbs, &QWidget::hide);
    connect(m_paneRight, &DockPane::Expand, m_thumbs, &QWidget::show);
    connect(m_paneLeft, &DockPane::Collapse, tools, &QWidget::hide);
    connect(m_paneLeft, &DockPane::Expand, tools, &QWidget::show);
}

void frmMain::buildParts() {
    m_layout = std::make_unique<MainWindowLayout>(
        MainWindowLayout::Parts{m_client, m_paneLeft, m_paneRight, m_paneBottom, m_viewer, m_thumbs,
                                m_toolbars->tbrPlay, m_slider, m_upDown, m_texts->pane()},
        [this] { return InDesignMode(); });
    m_slideActions = std::make_unique<SlideActions>(SlideActions::Context{
        this, m_viewer, m_thumbs,
        [this] {
            return SlideCopyActions::SliderState{m_slider->minimum(), m_slider->maximum(),
                                                 m_navigator->position()};
        },
        [this] { return SlideCopyActions::DialogRunner(dialogRunner()); }});
    m_undo = std::make_unique<UndoActions>(
        UndoActions::Items{m_menus->undo, m_menus->redo, m_toolbars->top(QStringLiteral("tbrUndo")),
                           m_toolbars->top(QStringLiteral("tbrRedo")), m_menus->edit->menuAction()},
        *this, [this] { return InDesignMode(); });
    m_playback = std::make_unique<PlaybackActions>(*this, *m_viewer, *m_navigator,
                                                   QList<QAction*>{mnu_tour(0), mnu_tour(3)});
    connect(m_playback.get(), &PlaybackActions::modeChanged, this, &frmMain::UpdateControls);
    connect(m_playback.get(), &PlaybackActions::viewerReturned, this, &frmMain::Form_Resize);
    m_spelling = new SpellingAction(*this, *mnu_tools(11), *m_navigator,
                                    [this](QDialog& dialog) { dialogRunner()(dialog); });
    m_extrasDialogs = std::make_unique<SlideExtrasDialogs>(
        this, *m_viewer, [this] { return SlideExtrasDialogs::Runner(dialogRunner()); });
}

void frmMain::connectCurrentSlide() {
    // Slider and spin box; the strip, the viewer, the mask item and the caption follow
    // the navigator here.
    new SlidePositionControls(
        *m_navigator, *m_slider, *m_upDown, [this] { m_layout->layOutBottomPane(); }, this);
    connect(m_thumbs, &ThumbViewer::Click, m_navigator,
            [this] { m_navigator->goTo(m_thumbs->SelectedThumb()); });
    connect(m_navigator, &SlideNavigator::currentChanged, this, [this](Slide* s, int position) {
        if (m_viewer->CurrentSlide() != s) {
            // The viewer follows its own slide's changes; only another slide is shown.
            if (s)
                ErrorEdge::run([&] { m_viewer->ShowSlide(s); });
            else
                ErrorEdge::logOnly([&] { m_viewer->ShowSlide(nullptr); });
        }
        if (position <= m_thumbs->count()) m_thumbs->setSelectedThumb(position);
        m_thumbs->EnsureThumbVisible(position);
        mnu_dia(16)->setChecked(s && s->Masked());
        UpdateControls();
    });
}

void frmMain::onMenu(const MenuArray& menu, int index, std::function<void()> command) {
    // A shortcut reaches its item even when the menu's title is hidden or off; the item
    // must not run then, as the menu is closed to the author.
    QMenu* owner = menu.menu();
    connect(menu(index), &QAction::triggered, this, [owner, command] {
        if (owner->menuAction()->isVisible() && owner->menuAction()->isEnabled()) command();
    });
}

void frmMain::onButton(QAction* button, std::function<void()> command) {
    connect(button, &QAction::triggered, this, std::move(command));
}

void frmMain::connectCommands() {
    const MainMenus& m = *m_menus;
    SlideActions& slides = *m_slideActions;
    SlideNavigator& go = *m_navigator;
    UndoActions& undo = *m_undo;
    PlaybackActions& play = *m_playback;
    onMenu(m.file, 0, [this] { NewTour(); });
    onMenu(m.file, 1, [this] { ReadTourFile(QString()); });
    onMenu(m.file, 2, [this] { SaveTourFile(false); });
    onMenu(m.file, 3, [this] { SaveTourFile(true); });
    // Pictures from the dialog or dropped on the strip or the viewer: new slides after
    // the current one.
    const auto importImages = [this](const QStringList& files) {
        if (currentTour() && InDesignMode())
            ImageImporter::run(this, *currentTour(), files, m_navigator->current());
    };
    onMenu(m.file, 4, [importImages] {
        const auto files = ImageImporter::askFiles(LastFolder::folder());
        if (!files || files->isEmpty()) return;
        LastFolder::remember(files->first());
        importImages(*files);
    });
    connect(new ImageDropTarget(m_thumbs), &ImageDropTarget::imagesDropped, this, importImages);
    connect(new ImageDropTarget(m_viewer), &ImageDropTarget::imagesDropped, this, importImages);
    onMenu(m.file, 11, [this] { NotYetDone(); });
    onMenu(m.file, 12, [this] { capture(); });
    onMenu(m.file, 99, [this] { close(); });
    m_recent = new RecentFilesMenu(m.file.menu(), m.file(99), this);
    connect(m_recent, &RecentFilesMenu::chosen, this, [this](const QString& path) {
        if (m_menus->file.reachable()) ReadTourFile(path);
    });

    onButton(m.undo, [&undo] { undo.undo(); });
    onButton(m.redo, [&undo] { undo.redo(); });

    onMenu(m.dia, 0, [&go] { go.previous(); });
    onMenu(m.dia, 1, [&go] { go.next(); });
    onMenu(m.dia, 2, [&go] { go.first(); });
    onMenu(m.dia, 3, [&go] { go.last(); });
    onMenu(m.dia, 11, [&slides] { slides.NewSlide(); });
    onMenu(m.dia, 12, [&slides] { slides.Duplicate(); });
    onMenu(m.dia, 13, [&slides] { slides.Delete(); });
    onMenu(m.dia, 14, [&slides] { slides.CopyOrMove(false); });
    onMenu(m.dia, 15, [&slides] { slides.CopyOrMove(true); });
    onMenu(m.dia, 16, [&slides] { slides.MaskToggle(); });
    SlideMarksLayer& marks = *m_viewer->marks();
    onMenu(m.dia, 21, [this] { m_extrasDialogs->chooseDisplayTime(); });
    onMenu(m.dia, 22, [&marks] { marks.addLink(); });
    onMenu(m.dia, 23, [&marks] { marks.addHighlight(); });
    onMenu(m.dia, 24, [&marks] { marks.addHiddenArea(); });

    onMenu(m.tools, 0, [&slides] { slides.ToggleBalloon(); });
    onMenu(m.tools, 1, [&slides] { slides.ToggleNote(); });
    onMenu(m.tools, 2, [&slides] { slides.ToggleCursor(); });
    onMenu(m.tools, 11, [this] { m_spelling->run(); });

    onMenu(m.tour, 0, [&play] { play.designMode(); });
    onMenu(m.tour, 1, [&play] { play.play(); });
    onMenu(m.tour, 2, [this] { exportTour(); });
    onMenu(m.tour, 4, [this] { ExportGuideAction(this).run(); });
    onMenu(m.tour, 5, [this] { ExportMediaAction(this, ExportMediaAction::Kind::Video).run(); });
    onMenu(m.tour, 6, [this] { ExportMediaAction(this, ExportMediaAction::Kind::Gif).run(); });
    onMenu(m.tour, 3, [&play] { play.playFullScreen(); });
    onMenu(m.tour, 11, [this] { ShowOptions(); });
    onMenu(m.tour, 21, [] { TemplateChoice::run(); });

    for (int i : m.aff.indexes()) onMenu(m.aff, i, [this, i] { DisplayToggle(i); });

    onMenu(m.help, 0, [this] { m_help.ShowContents(); });
    onMenu(m.help, 11, [this] {
        frmAbout about(this);
        dialogRunner()(about);
    });

    const Toolbars& t = *m_toolbars;
    onButton(t.top(QStringLiteral("tbrNew")), [this] { NewTour(); });
    onButton(t.top(QStringLiteral("tbrOpen")), [this] { ReadTourFile(QString()); });
    onButton(t.top(QStringLiteral("tbrSave")), [this] { SaveTourFile(false); });
    onButton(t.top(QStringLiteral("tbrSnapshot")), [this] { capture(); });
    onButton(t.top(QStringLiteral("tbrDup")), [&slides] { slides.Duplicate(); });
    onButton(t.top(QStringLiteral("tbrMask")), [&slides] { slides.MaskToggle(); });
    onButton(t.top(QStringLiteral("tbrCopy")), [&slides] { slides.CopyOrMove(false); });
    onButton(t.top(QStringLiteral("tbrMove")), [&slides] { slides.CopyOrMove(true); });
    onButton(t.top(QStringLiteral("tbrDelete")), [&slides] { slides.Delete(); });
    onButton(t.top(QStringLiteral("tbrUndo")), [&undo] { undo.undo(); });
    onButton(t.top(QStringLiteral("tbrRedo")), [&undo] { undo.redo(); });
    onButton(t.slideTool(1), [&slides] { slides.ToggleBalloon(); });
    onButton(t.slideTool(2), [&slides] { slides.ToggleNote(); });
    onButton(t.slideTool(3), [&slides] { slides.ToggleCursor(); });
    onButton(t.slideTool(4), [&marks] { marks.addHighlight(); });
    onButton(t.slideTool(5), [&marks] { marks.addLink(); });
    onButton(t.play(1), [&go] { go.first(); });
    onButton(t.play(2), [&go] { go.last(); });
    onButton(t.play(3), [&play] { play.designMode(); });
    onButton(t.play(4), [&play] { play.play(); });
    onButton(t.play(5), [this] { exportTour(); });

    connect(m_files, &TourFileActions::tourAboutToBeReplaced, this,
            [this] { attachTour(nullptr); });
    connect(m_files, &TourFileActions::tourOpened, this, &frmMain::tourOpened);
    connect(m_files, &TourFileActions::tourSaved, this, &frmMain::SetFormCaption);
    // The recent tours follow what was opened and saved; a tour gone from its place
    // leaves the list once the reader has said so.
    const auto remember = [this] { m_recent->add(currentTour()->FileName()); };
    connect(m_files, &TourFileActions::tourOpened, this, remember);
    connect(m_files, &TourFileActions::tourSaved, this, remember);
    connect(m_files, &TourFileActions::tourNotRead, this, [this](const QString& path) {
        if (!QFileInfo::exists(path)) m_recent->remove(path);
    });
}

QAction* frmMain::mnu_bar(int index) const {
    return m_menus->bar(index);
}
QAction* frmMain::mnu_file(int index) const {
    return m_menus->file(index);
}
QAction* frmMain::mnu_dia(int index) const {
    return m_menus->dia(index);
}
QAction* frmMain::mnu_tools(int index) const {
    return m_menus->tools(index);
}
QAction* frmMain::mnu_tour(int index) const {
    return m_menus->tour(index);
}
QAction* frmMain::mnu_aff(int index) const {
    return m_menus->aff(index);
}
QAction* frmMain::mnu_help(int index) const {
    return m_menus->help(index);
}
QAction* frmMain::mnu_undo() const {
    return m_menus->undo;
}
QAction* frmMain::mnu_redo() const {
    return m_menus->redo;
}
QAction* frmMain::tbrTop(const QString& key) const {
    return m_toolbars->top(key);
}
QAction* frmMain::tbrSlideTool(int position) const {
    return m_toolbars->slideTool(position);
}
QAction* frmMain::tbrPlayButton(int position) const {
    return m_toolbars->play(position);
}
QToolBar* frmMain::ToolbarTop() const {
    return m_toolbars->ToolbarTop;
}
QToolBar* frmMain::tbrSlideTools() const {
    return m_toolbars->tbrSlideTools;
}
QToolBar* frmMain::tbrPlay() const {
    return m_toolbars->tbrPlay;
}
bool frmMain::InDesignMode() const {
    return m_playback->inDesignMode();
}
void frmMain::setInDesignMode(bool on) {
    m_playback->setInDesignMode(on);
}
void frmMain::setPlaybackClock(PlaybackClock* clock) {
    m_playback->setClock(clock);
}
TourPlayer* frmMain::player() const {
    return m_playback->player();
}
FullScreenPlayback* frmMain::fullScreen() const {
    return m_playback->fullScreen();
}

frmMain::DialogRunner frmMain::dialogRunner() const {
    if (m_runDialog) return m_runDialog;
    return [](QDialog& dialog) { dialog.exec(); };
}

AccessibleLookup& frmMain::accessibleLookup() {
    if (!m_accessibleLookup) m_accessibleLookup = makeAccessibleLookup();
    return *m_accessibleLookup;
}

CaptureModeAction frmMain::captureMode() {
    return CaptureModeAction({this, m_viewer, m_thumbs, m_navigator, dialogRunner(),
                              m_accessibleLookup.get(), m_captureRemote});
}

// ---------------------------------------------------------------------------------------
// The current tour

void frmMain::attachTour(Tour* tour) {
    // The views let go of the old tour before it goes; the navigator shows the new one's
    // first slide to views that already hold it.
    m_thumbs->Init(tour);
    m_texts->setTour(tour);
    m_viewer->setTour(tour);
    m_undo->setTour(tour);
    m_navigator->setTour(tour);
}

void frmMain::tourOpened() {
    Trace trace;
    attachTour(currentTour());
    m_toolbars->play(3)->setChecked(true);
    UpdateControls();
}

// ---------------------------------------------------------------------------------------
// Availability, caption and layout

MainWindowAvailability::Target frmMain::availabilityTarget(const QString& item) const {
    const QString kind = item.section(QLatin1Char(' '), 0, 0);
    const QString arg = item.section(QLatin1Char(' '), 1);
    const int index = arg.toInt();
    if (kind == QLatin1String("bar")) return {mnu_bar(index), nullptr};
    if (kind == QLatin1String("file")) return {mnu_file(index), nullptr};
    if (kind == QLatin1String("dia")) return {mnu_dia(index), nullptr};
    if (kind == QLatin1String("tour")) return {mnu_tour(index), nullptr};
    if (kind == QLatin1String("aff")) return {mnu_aff(index), nullptr};
    if (kind == QLatin1String("tbr")) return {tbrTop(arg), nullptr};
    if (kind == QLatin1String("play")) return {tbrPlayButton(index), nullptr};
    if (kind == QLatin1String("ToolbarTop")) return {nullptr, ToolbarTop()};
    return {nullptr, m_client->findChild<QWidget*>(kind)};
}

void frmMain::UpdateControls() {
    Trace trace;
    MainWindowAvailability::apply(
        MainWindowAvailability::columnOf(InDesignMode(), currentTour(), m_navigator->count()),
        [this](const QString& item) { return availabilityTarget(item); },
        [this](int n) { return mnu_aff(n)->isChecked(); });
    m_undo->update();
    Form_Resize();
    SetFormCaption();
}

void frmMain::SetFormCaption() {
    setWindowTitle(WindowCaption::text(currentTour(), InDesignMode(), m_navigator->current(),
                                       m_navigator->position(), m_navigator->count()));
}

void frmMain::Form_Resize() {
    // A failed placement leaves the window as it was: the layout is redone on the next
    // resize anyway.
    ErrorEdge::logOnly([this] { m_layout->layOut(); });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateControls();
}

void frmMain::closeEvent(QCloseEvent* event) {
    Trace trace;
    // During playback a close request only stops it.
    if (m_playback->stopForClose() || (currentTour() && SaveIfTourDirty())) {
        event->ignore();
        return;
    }
    WindowState::of(*this).store();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Commands handed to their parts

void frmMain::ReadTourFile(const QString& strCmdFile) {
    m_files->ReadTourFile(strCmdFile);
}

void frmMain::SaveTourFile(bool saveAs) {
    if (currentTour()) m_files->SaveTourFile(saveAs);
}

bool frmMain::SaveIfTourDirty() {
    return m_files->SaveIfTourDirty();
}

void frmMain::exportTour() {
    ExportTourAction(this, ExportTourAction::desktopOpener(), [this] {
        SaveTourFile(false);
    }).run();
}

void frmMain::NewTour() {
    const bool created =
        NewTourAction({[this] { return SaveIfTourDirty(); }, [this] { attachTour(nullptr); }})
            .run();
    if (!created) return;
    tourOpened();
    ShowOptions();
}

void frmMain::NotYetDone() {
    MessageBoxes::ask(QStringLiteral("Pas encore fait..."), MessageBoxes::Buttons::Ok,
                      MessageBoxes::Icon::None, QString::fromLatin1(frmAbout::ApplicationTitle));
}

void frmMain::ShowOptions() {
    if (!currentTour()) return;
    frmOptions options(*currentTour(), this);
    if (CaptureSessionKind::current() == CaptureSession::Wayland) {
        options.setClickCaptureUnavailable(
            QStringLiteral("Sur Wayland, aucun programme n'entend les clics faits dans les "
                           "autres : capturez avec la touche de capture, « pelorama --capture » "
                           "ou « Capturer maintenant »."));
        options.setStepTextUnavailable(
            QStringLiteral("Sur Wayland, un programme ne peut pas savoir ce qui se trouve sous "
                           "le pointeur : aucun texte ne peut être proposé."));
        // A key is tried when capture mode starts: asking the portals here would open a
        // session, and on some desktops a question, for nothing.
        options.setPlatformSource([] { return std::unique_ptr<CapturePlatform>(); });
    } else {
        // The step text can be proposed only while the desktop's accessibility answers.
        AccessibleLookup& lookup = accessibleLookup();
        options.setStepTextAvailable(lookup.available());
        connect(&lookup, &AccessibleLookup::availabilityChanged, &options,
                &frmOptions::setStepTextAvailable);
    }
    dialogRunner()(options);
    SetFormCaption();
}

void frmMain::DisplayToggle(int index) {
    // The item is a check item: triggering it has already flipped the check mark.
    if (index == 11) return;  // fit to window: see the constructor
    UpdateControls();
    if (index == 2 && mnu_aff(2)->isChecked()) {
        m_thumbs->Refresh();
        m_thumbs->EnsureThumbVisible(m_navigator->position());
    }
}

void frmMain::capture() {
    // Made now, so that capture mode can ask what lies under the pointer. Not on Wayland,
    // where a program cannot tell which window shows at a point of the screen.
    if (CaptureSessionKind::current() != CaptureSession::Wayland) accessibleLookup();
    if (captureMode().run()) UpdateControls();
}

void frmMain::RecordCapture(const Picture& picSnapShot,
                            const std::optional<CapturedCursor>& cursor) {
    captureMode().record(picSnapShot, cursor);
}
