#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QUndoStack>

#include "app/DockPane.h"
#include "app/ExportTourAction.h"
#include "app/FitToWindowSetting.h"
#include "app/FullScreenPlayback.h"
#include "app/LastFolder.h"
#include "app/MainMenus.h"
#include "app/MainWindowLayout.h"
#include "app/ProgramIcon.h"
#include "app/RecentFilesMenu.h"
#include "app/SlideActions.h"
#include "app/TemplateChoice.h"
#include "app/Toolbars.h"
#include "app/TourFileActions.h"
#include "app/WindowState.h"
#include "app/frmAbout.h"
#include "app/frmCapture.h"
#include "app/frmOptions.h"
#include "app/general.h"
#include "capture/CapturePlatformFactory.h"
#include "editor/ImageDropTarget.h"
#include "editor/ImageImporter.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "editor/TourPlayer.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/Tour.h"

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      m_menus(std::make_unique<MainMenus>(menuBar())),
      m_toolbars(std::make_unique<Toolbars>(this)),
      m_files(new TourFileActions(this, this)) {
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
    m_layout = std::make_unique<MainWindowLayout>(
        MainWindowLayout::Parts{m_client, m_paneLeft, m_paneRight, m_paneBottom, m_viewer, m_thumbs,
                                m_toolbars->tbrPlay, m_slider, m_upDown},
        [this] { return m_inDesignMode; });
    m_slideActions = std::make_unique<SlideActions>(SlideActions::Context{
        this, m_viewer, m_thumbs,
        [this] {
            return SlideCopyActions::SliderState{m_slider->minimum(), m_slider->maximum(),
                                                 m_slider->value()};
        },
        [this] {
            return m_runDialog ? SlideCopyActions::DialogRunner(m_runDialog)
                               : SlideCopyActions::DialogRunner(SlideCopyActions::showModal);
        }});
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

    SetFormCaption();
    m_inDesignMode = true;
    UpdateControls();
}

frmMain::~frmMain() {
    // Playback and the views let go of the tour first.
    m_player.reset();
    leaveFullScreen();
    attachTour(nullptr);
}

void frmMain::buildViewers() {
    m_viewer = new SlideViewer(m_client);
    m_viewer->setObjectName(QStringLiteral("SlideViewer1"));
    m_viewer->setBorderStyle(1);
    connect(m_viewer, &SlideViewer::SlideState, this, &frmMain::SlideViewer1_SlideState,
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
    connect(m_thumbs, &ThumbViewer::Click, this, &frmMain::ThumbViewer1_Click);
    connect(m_thumbs, &ThumbViewer::SlideCopied, this, [this] { UpdateScrollerValues(); });
    connect(m_thumbs, &ThumbViewer::MustRefresh, this, &frmMain::ThumbViewer1_MustRefresh,
            Qt::DirectConnection);

    QToolBar* play = m_toolbars->tbrPlay;
    play->setParent(m_paneBottom);
    play->adjustSize();
    m_slider = new QSlider(Qt::Horizontal, m_paneBottom);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setRange(0, 1);
    m_slider->setValue(0);
    m_upDown = new QSpinBox(m_paneBottom);
    m_upDown->setObjectName(QStringLiteral("UpDown1"));
    m_upDown->setRange(0, 1);
    // The spin box steps the slide number: it follows the slider and moves it.
    connect(m_upDown, &QSpinBox::valueChanged, m_slider, &QSlider::setValue);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        const QSignalBlocker blocker(m_upDown);
        m_upDown->setValue(value);
    });
    connect(m_slider, &QSlider::valueChanged, this, &frmMain::Slider1_Change);
    connect(m_slider, &QSlider::sliderMoved, this,
            [this](int value) { m_thumbs->EnsureThumbVisible(value); });

    connect(m_paneLeft, &DockPane::Resize, this, &frmMain::Form_Resize);
    connect(m_paneRight, &DockPane::Resize, this, [this] { m_layout->layOutRightPane(); });
    connect(m_paneBottom, &DockPane::Resize, this, [this] { m_layout->layOutBottomPane(); });
    connect(m_paneRight, &DockPane::Collapse, m_thumbs, &QWidget::hide);
    connect(m_paneRight, &DockPane::Expand, m_thumbs, &QWidget::show);
    connect(m_paneLeft, &DockPane::Collapse, tools, &QWidget::hide);
    connect(m_paneLeft, &DockPane::Expand, tools, &QWidget::show);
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
    onMenu(m.file, 0, [this] { NewTour(); });
    onMenu(m.file, 1, [this] { ReadTourFile(QString()); });
    onMenu(m.file, 2, [this] { SaveTourFile(false); });
    onMenu(m.file, 3, [this] { SaveTourFile(true); });
    // Pictures from the dialog or dropped on the strip or the viewer: new slides after
    // the current one.
    const auto importImages = [this](const QStringList& files) {
        if (CurrentTour && m_inDesignMode)
            ImageImporter::run(this, *CurrentTour, files, currentSlide());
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
    onMenu(m.file, 12, [this] { Capture(); });
    onMenu(m.file, 99, [this] { close(); });
    m_recent = new RecentFilesMenu(m.file.menu(), m.file(99), this);
    connect(m_recent, &RecentFilesMenu::chosen, this, [this](const QString& path) {
        if (m_menus->file.reachable()) ReadTourFile(path);
    });

    onButton(m.undo, [this] { Undo(); });
    onButton(m.redo, [this] { Redo(); });

    onMenu(m.dia, 0, [this] { Previous(); });
    onMenu(m.dia, 1, [this] { Next(); });
    onMenu(m.dia, 2, [this] { First(); });
    onMenu(m.dia, 3, [this] { Last(); });
    onMenu(m.dia, 11, [&slides] { slides.NewSlide(); });
    onMenu(m.dia, 12, [&slides] { slides.Duplicate(); });
    onMenu(m.dia, 13, [&slides] { slides.Delete(); });
    onMenu(m.dia, 14, [&slides] { slides.CopyOrMove(false); });
    onMenu(m.dia, 15, [&slides] { slides.CopyOrMove(true); });
    onMenu(m.dia, 16, [&slides] { slides.MaskToggle(); });

    onMenu(m.tools, 0, [&slides] { slides.ToggleBalloon(); });
    onMenu(m.tools, 1, [&slides] { slides.ToggleNote(); });
    onMenu(m.tools, 2, [&slides] { slides.ToggleCursor(); });

    onMenu(m.tour, 0, [this] { DesignModeCommand(); });
    onMenu(m.tour, 1, [this] { PlayTour(); });
    onMenu(m.tour, 2, [this] { exportTour(); });
    onMenu(m.tour, 3, [this] { PlayFullScreen(); });
    onMenu(m.tour, 11, [this] { ShowOptions(); });
    onMenu(m.tour, 21, [] { TemplateChoice::run(); });

    for (int i : m.aff.indexes()) onMenu(m.aff, i, [this, i] { DisplayToggle(i); });

    onMenu(m.help, 0, [this] { ShowHelp(); });
    onMenu(m.help, 11, [this] { ShowAbout(); });

    const Toolbars& t = *m_toolbars;
    onButton(t.top(QStringLiteral("tbrNew")), [this] { NewTour(); });
    onButton(t.top(QStringLiteral("tbrOpen")), [this] { ReadTourFile(QString()); });
    onButton(t.top(QStringLiteral("tbrSave")), [this] { SaveTourFile(false); });
    onButton(t.top(QStringLiteral("tbrSnapshot")), [this] { Capture(); });
    onButton(t.top(QStringLiteral("tbrDup")), [&slides] { slides.Duplicate(); });
    onButton(t.top(QStringLiteral("tbrMask")), [&slides] { slides.MaskToggle(); });
    onButton(t.top(QStringLiteral("tbrCopy")), [&slides] { slides.CopyOrMove(false); });
    onButton(t.top(QStringLiteral("tbrMove")), [&slides] { slides.CopyOrMove(true); });
    onButton(t.top(QStringLiteral("tbrDelete")), [&slides] { slides.Delete(); });
    onButton(t.top(QStringLiteral("tbrUndo")), [this] { Undo(); });
    onButton(t.top(QStringLiteral("tbrRedo")), [this] { Redo(); });
    onButton(t.slideTool(1), [&slides] { slides.ToggleBalloon(); });
    onButton(t.slideTool(2), [&slides] { slides.ToggleNote(); });
    onButton(t.slideTool(3), [&slides] { slides.ToggleCursor(); });
    onButton(t.play(1), [this] { First(); });
    onButton(t.play(2), [this] { Last(); });
    onButton(t.play(3), [this] { DesignModeCommand(); });
    onButton(t.play(4), [this] { PlayTour(); });
    onButton(t.play(5), [this] { exportTour(); });

    // Escape stops playback as "Mode conception" does; it is free the rest of the time.
    m_stopKey = new QAction(this);
    m_stopKey->setObjectName(QStringLiteral("StopPlayback"));
    m_stopKey->setShortcut(QKeySequence(Qt::Key_Escape));
    m_stopKey->setEnabled(false);
    addAction(m_stopKey);
    connect(m_stopKey, &QAction::triggered, this, [this] {
        if (m_player && m_player->isPlaying()) m_player->stop();
    });

    connect(m_files, &TourFileActions::tourAboutToBeReplaced, this,
            [this] { attachTour(nullptr); });
    connect(m_files, &TourFileActions::tourOpened, this, &frmMain::tourOpened);
    connect(m_files, &TourFileActions::tourSaved, this, &frmMain::SetFormCaption);
    // The recent tours follow what was opened and saved; a tour gone from its place
    // leaves the list once the reader has said so.
    const auto remember = [this] { m_recent->add(CurrentTour->FileName()); };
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

int frmMain::slideCount() const {
    return CurrentTour ? CurrentTour->slides()->Count() : 0;
}

Slide* frmMain::currentSlide() const {
    return m_viewer->CurrentSlide();
}

void frmMain::runDialog(QDialog& dialog) {
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

// ---------------------------------------------------------------------------------------
// The current tour

void frmMain::attachTour(Tour* tour) {
    if (m_attached == tour) return;
    if (m_attached) {
        disconnect(m_attached, nullptr, this, nullptr);
        disconnect(m_attached->undoStack(), nullptr, this, nullptr);
    }
    // The views let go of the old tour before it goes.
    m_thumbs->Init(tour);
    m_viewer->setTour(tour);
    m_attached = tour;
    if (tour) {
        connect(tour, &Tour::CommandApplied, this, &frmMain::tourCommandApplied);
        QUndoStack* stack = tour->undoStack();
        connect(stack, &QUndoStack::canUndoChanged, this, &frmMain::updateUndoActions);
        connect(stack, &QUndoStack::canRedoChanged, this, &frmMain::updateUndoActions);
        connect(stack, &QUndoStack::undoTextChanged, this, &frmMain::updateUndoActions);
        connect(stack, &QUndoStack::redoTextChanged, this, &frmMain::updateUndoActions);
        // The caption's mark of unsaved changes follows the saved state of the stack.
        connect(stack, &QUndoStack::cleanChanged, this,
                [this](bool clean) { setWindowModified(!clean); });
    }
    setWindowModified(tour && tour->dirty());
    updateUndoActions();
}

void frmMain::updateUndoActions() {
    QUndoStack* stack = m_attached ? m_attached->undoStack() : nullptr;
    const bool design = m_inDesignMode;
    const bool canUndo = design && stack && stack->canUndo();
    const bool canRedo = design && stack && stack->canRedo();
    // "Annuler la suppression de la vue": the caption names what would be undone.
    const auto caption = [](const QString& verb, const QString& what) {
        return what.isEmpty() ? verb : verb + QLatin1Char(' ') + what;
    };
    const QString undoText = canUndo ? stack->undoText() : QString();
    const QString redoText = canRedo ? stack->redoText() : QString();
    m_menus->undo->setEnabled(canUndo);
    m_menus->undo->setText(caption(QStringLiteral("&Annuler"), undoText));
    m_menus->redo->setEnabled(canRedo);
    m_menus->redo->setText(caption(QStringLiteral("&Rétablir"), redoText));
    QAction* undoButton = m_toolbars->top(QStringLiteral("tbrUndo"));
    QAction* redoButton = m_toolbars->top(QStringLiteral("tbrRedo"));
    undoButton->setEnabled(canUndo);
    undoButton->setToolTip(caption(QStringLiteral("Annuler"), undoText));
    redoButton->setEnabled(canRedo);
    redoButton->setToolTip(caption(QStringLiteral("Rétablir"), redoText));
    m_menus->edit->menuAction()->setEnabled(design && m_attached);
}

void frmMain::tourCommandApplied(const QString& focusKey) {
    Trace trace(focusKey);
    if (!CurrentTour) return;
    Slides& slides = *CurrentTour->slides();
    Slide* target = focusKey.isEmpty() ? nullptr : slides.find(focusKey);
    Slide* shown = currentSlide();
    if (!target && shown && slides.SlidePos(shown) > 0) target = shown;
    UpdateScrollerValues();
    if (!target && slides.Count() > 0)
        target = slides.Item(std::clamp(m_slider->value(), 1, slides.Count()));
    if (!target) {
        ErrorEdge::logOnly([&] { m_viewer->ShowSlide(nullptr); });
    } else if (target != shown) {
        showPosition(slides.SlidePos(target));
    } else {
        // The viewer follows its slide itself; the slider, the strip and the mask item
        // follow here.
        const int position = slides.SlidePos(target);
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(position);
        m_upDown->setValue(position);
        m_thumbs->setSelectedThumb(position);
        m_thumbs->EnsureThumbVisible(position);
        mnu_dia(16)->setChecked(target->Masked());
    }
    UpdateControls();
}

void frmMain::showPosition(int position) {
    if (m_slider->value() != position)
        m_slider->setValue(position);
    else
        Slider1_Change(position);
}

// ---------------------------------------------------------------------------------------
// Availability, ranges, caption and layout

frmMain::Column frmMain::column() const {
    if (!m_inDesignMode) return Column::Execution;
    if (!CurrentTour) return Column::NoTour;
    switch (slideCount()) {
        case 0:
            return Column::NoSlide;
        case 1:
            return Column::OneSlide;
        default:
            return Column::Slides;
    }
}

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
    if (m_inDesignMode) UpdateScrollerValues();
    MainWindowAvailability::apply(
        column(), [this](const QString& item) { return availabilityTarget(item); },
        [this](int n) { return mnu_aff(n)->isChecked(); });
    m_stopKey->setEnabled(!m_inDesignMode);
    updateUndoActions();
    Form_Resize();
    // The slide numbers in the caption follow the ranges just set.
    SetFormCaption();
}

void frmMain::UpdateScrollerValues() {
    Trace trace;
    const int n = slideCount();
    if (n >= 2) {
        m_upDown->setRange(1, n);
        m_slider->setMaximum(n);
        m_slider->setMinimum(1);
        const QSignalBlocker blocker(m_upDown);
        m_upDown->setValue(m_slider->value());
    } else {
        m_slider->setMinimum(0);
        m_slider->setMaximum(1);
        m_slider->setValue(n == 1 ? 1 : 0);
    }
    // The spin box grows with the number of digits of the last slide.
    if (m_layout && m_upDown->width() != m_upDown->sizeHint().width()) m_layout->layOutBottomPane();
}

void frmMain::SetFormCaption() {
    Trace trace;
    QString caption = QStringLiteral("Pelorama");
    if (CurrentTour) {
        // "[*]" becomes the mark of unsaved changes, or nothing (setWindowModified).
        QString name =
            CurrentTour->FileName().isEmpty() ? CurrentTour->myName() : CurrentTour->FileName();
        // A "[*]" of the name itself is text: doubled, Qt shows it as it is.
        name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        caption += QStringLiteral(" - ") + name + QStringLiteral("[*]");
        if (!m_inDesignMode) {
            caption += QStringLiteral(" [ Exécution ]");
        } else if (slideCount() > 0) {
            const Slide* shown = currentSlide();
            caption +=
                QStringLiteral(" [vue %1/%2").arg(m_slider->value()).arg(m_slider->maximum());
            caption +=
                shown && shown->Masked() ? QStringLiteral(" : masquée]") : QStringLiteral("]");
        }
    }
    setWindowTitle(caption);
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
    if (!m_inDesignMode) {
        if (m_player && m_player->isPlaying())
            m_player->stop();
        else
            m_inDesignMode = true;
        event->ignore();
        return;
    }
    if (CurrentTour && SaveIfTourDirty()) {
        event->ignore();
        return;
    }
    WindowState::of(*this).store();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Notifications

void frmMain::Slider1_Change(int value) {
    Trace trace(value);
    if (value == 0 || !CurrentTour || value > slideCount()) return;
    Slide* s = CurrentTour->slides()->Item(value);
    ErrorEdge::run([&] { m_viewer->ShowSlide(s); });
    mnu_dia(16)->setChecked(s->Masked());
    m_thumbs->setSelectedThumb(value);
    m_thumbs->EnsureThumbVisible(value);
}

void frmMain::SlideViewer1_SlideState(bool& balloonVisible, bool& noteVisible, bool& hasCursor,
                                      bool& cursorVisible) {
    m_toolbars->slideTool(1)->setChecked(balloonVisible);
    m_toolbars->slideTool(2)->setChecked(noteVisible);
    QAction* cursor = m_toolbars->slideTool(3);
    cursor->setEnabled(hasCursor);
    cursor->setChecked(hasCursor && cursorVisible);
    SetFormCaption();
}

void frmMain::ThumbViewer1_Click() {
    Trace trace;
    m_slider->setValue(m_thumbs->SelectedThumb());
}

void frmMain::ThumbViewer1_MustRefresh(bool& doIt) {
    doIt = m_thumbs->isVisibleTo(this);
}

void frmMain::tourOpened() {
    Trace trace;
    Tour& tour = *CurrentTour;
    attachTour(&tour);
    if (tour.slides()->Count() >= 1) {
        UpdateScrollerValues();
        {
            const QSignalBlocker blocker(m_slider);
            m_slider->setValue(1);
            m_upDown->setValue(1);
        }
        ErrorEdge::run([&] { m_viewer->ShowSlide(tour.slides()->Item(1), true); });
        m_thumbs->setSelectedThumb(1);
    }
    UpdateControls();
    m_toolbars->play(3)->setChecked(true);
    SetFormCaption();
}

// ---------------------------------------------------------------------------------------
// File commands

void frmMain::ReadTourFile(const QString& strCmdFile) {
    m_files->ReadTourFile(strCmdFile);
}

void frmMain::SaveTourFile(bool saveAs) {
    if (CurrentTour) m_files->SaveTourFile(saveAs);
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
    Trace trace;
    if (CurrentTour && SaveIfTourDirty()) return;
    attachTour(nullptr);
    std::unique_ptr<Tour> tour;
    if (!ErrorEdge::run([&] { tour = std::make_unique<Tour>(); })) {
        attachTour(CurrentTour.get());
        return;
    }
    CurrentTour = std::move(tour);
    attachTour(CurrentTour.get());
    UpdateControls();
    m_toolbars->play(3)->setChecked(true);
    frmOptions options(*CurrentTour, this);
    runDialog(options);
    SetFormCaption();
}

void frmMain::NotYetDone() {
    MessageBoxes::ask(QStringLiteral("Pas encore fait..."), MessageBoxes::Buttons::Ok,
                      MessageBoxes::Icon::None, QString::fromLatin1(frmAbout::ApplicationTitle));
}

// ---------------------------------------------------------------------------------------
// Moving through the slides, undo and redo

void frmMain::Previous() {
    if (m_slider->value() >= 2) m_slider->setValue(m_slider->value() - 1);
    UpdateControls();
}

void frmMain::Next() {
    if (m_slider->value() < m_slider->maximum()) m_slider->setValue(m_slider->value() + 1);
    UpdateControls();
}

void frmMain::First() {
    m_slider->setValue(1);
    UpdateControls();
}

void frmMain::Last() {
    m_slider->setValue(m_slider->maximum());
    UpdateControls();
}

void frmMain::Undo() {
    if (!CurrentTour || !m_inDesignMode) return;
    QUndoStack* stack = CurrentTour->undoStack();
    if (stack->canUndo()) ErrorEdge::run([&] { stack->undo(); });
}

void frmMain::Redo() {
    if (!CurrentTour || !m_inDesignMode) return;
    QUndoStack* stack = CurrentTour->undoStack();
    if (stack->canRedo()) ErrorEdge::run([&] { stack->redo(); });
}

// ---------------------------------------------------------------------------------------
// Presentation, display and help

void frmMain::DesignModeCommand() {
    if (m_player && m_player->isPlaying()) {
        m_player->stop();
        return;
    }
    m_inDesignMode = true;
    UpdateControls();
}

void frmMain::PlayTour() {
    Trace trace;
    // Asked again while it plays (its shortcut stays live), playback goes on as it is.
    if (!m_inDesignMode) return;
    if (!CurrentTour || !currentSlide()) {
        UpdateControls();
        return;
    }
    m_player = std::make_unique<TourPlayer>(
        *m_viewer,
        TourPlayer::Window{[this](bool on) {
                               m_inDesignMode = on;
                               UpdateControls();
                               SetFormCaption();
                           },
                           [this](int position) { showPosition(position); }},
        m_clock);
    connect(m_player.get(), &TourPlayer::finished, this, &frmMain::leaveFullScreen);
    m_player->Play();
}

void frmMain::PlayFullScreen() {
    Trace trace;
    if (!m_fullScreen) {
        m_fullScreen = new FullScreenPlayback(this);
        // The window takes the keys of playback with it.
        m_fullScreen->addActions({m_stopKey, mnu_tour(0), mnu_tour(3)});
        connect(m_fullScreen, &FullScreenPlayback::closeRequested, this, [this] {
            if (m_player && m_player->isPlaying()) m_player->stop();
        });
    }
    if (m_player && m_player->isPlaying()) {
        if (m_fullScreen->holdsViewer()) {
            leaveFullScreen();
        } else {
            m_fullScreen->enter(m_viewer);
            m_viewer->slideSurface()->setFocus();
        }
        return;
    }
    if (!m_inDesignMode || !CurrentTour || !currentSlide()) return;
    m_fullScreen->enter(m_viewer);
    PlayTour();
}

void frmMain::leaveFullScreen() {
    if (!m_fullScreen || !m_fullScreen->holdsViewer()) return;
    m_fullScreen->leave();
    Form_Resize();
    activateWindow();
    m_viewer->setFocus();
}

void frmMain::setPlaybackClock(PlaybackClock* clock) {
    if (m_player && m_player->isPlaying()) m_player->stop();
    // The next playback measures with the new clock.
    m_player.reset();
    m_clock = clock;
}

void frmMain::ShowOptions() {
    if (!CurrentTour) return;
    frmOptions options(*CurrentTour, this);
    runDialog(options);
    SetFormCaption();
}

void frmMain::DisplayToggle(int index) {
    // The item is a check item: triggering it has already flipped the check mark.
    if (index == 11) return;  // fit to window: see the constructor
    UpdateControls();
    if (index == 2 && mnu_aff(2)->isChecked()) {
        m_thumbs->Refresh();
        m_thumbs->EnsureThumbVisible(m_slider->value());
    }
}

void frmMain::ShowHelp() {
    m_help.ShowContents();
}

void frmMain::ShowAbout() {
    frmAbout about(this);
    runDialog(about);
}

// ---------------------------------------------------------------------------------------
// Capture

void frmMain::Capture() {
    if (!CurrentTour) return;
    const std::unique_ptr<CapturePlatform> platform = CapturePlatformFactory::create();
    if (!platform) {
        MessageBoxes::ask(QStringLiteral("La capture d'écran nécessite une session X11."),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return;
    }
    hide();
    {
        frmCapture overlay(
            *platform, QSize(CurrentTour->SizeX(), CurrentTour->SizeY()),
            [this](const Picture& snapshot, const std::optional<CapturedCursor>& cursor) {
                RecordCapture(snapshot, cursor);
            });
        runDialog(overlay);
    }
    show();
    m_thumbs->Refresh();
    m_thumbs->EnsureThumbVisible(m_slider->value());
    UpdateControls();
}

void frmMain::RecordCapture(const Picture& picSnapShot,
                            const std::optional<CapturedCursor>& cursor) {
    Trace trace;
    if (!CurrentTour) return;
    Tour& tour = *CurrentTour;
    if (ErrorEdge::run([&] {
            auto command = CaptureRecorder(tour).captureCommand(picSnapShot, cursor);
            // The viewer shows the new slide at once: it takes the screen as it is rather
            // than decode what was just compressed.
            m_viewer->offerBackground(command->slide()->bkImageRef(), picSnapShot);
            tour.run(std::move(command));
        }))
        QApplication::beep();
}
