#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>

#include "app/DockPane.h"
#include "app/MainMenus.h"
#include "app/ProgramIcon.h"
#include "app/Toolbars.h"
#include "app/TourFileCommands.h"
#include "app/frmAbout.h"
#include "app/frmCapture.h"
#include "app/frmOptions.h"
#include "app/general.h"
#include "capture/CapturePlatformFactory.h"
#include "editor/SlideCopyCommands.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"
#include "editor/TourPlayer.h"
#include "frame/MessageBoxes.h"
#include "frame/Proc.h"
#include "model/Tour.h"

namespace {

// Pane limits in pixels.
constexpr int LeftMin = 40, LeftMax = 496, LeftStart = 40;
constexpr int RightMin = 144, RightMax = 473, RightStart = 190;
constexpr int BottomMin = 17, BottomMax = 541, BottomStart = 56;
// The thumbnail strip sits below the pane's caption band.
constexpr int StripLeft = 10, StripTop = 14;
// The contents of the panes start below their captions.
constexpr int PaneContentTop = 18;

void setShown(QAction* action, bool shown) {
    action->setVisible(shown);
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      m_menus(std::make_unique<MainMenus>(menuBar())),
      m_toolbars(std::make_unique<Toolbars>(this)),
      m_files(new TourFileCommands(this, this)) {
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
    connectCommands();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.size() * 4 / 5);
        move(available.center() - rect().center());
    }

    // Load.
    SetFormCaption();
    m_inDesignMode = true;
    UpdateControls();
}

frmMain::~frmMain() = default;

void frmMain::buildViewers() {
    m_viewer = new SlideViewer(m_client);
    m_viewer->setObjectName(QStringLiteral("SlideViewer1"));
    m_viewer->setBorderStyle(1);
    connect(m_viewer, &SlideViewer::SlideState, this, &frmMain::SlideViewer1_SlideState,
            Qt::DirectConnection);
    connect(m_viewer, &SlideViewer::PlayMore, this, &frmMain::SlideViewer1_PlayMore,
            Qt::DirectConnection);
    connect(m_viewer, &SlideViewer::dirtied, this, [this] {
        if (CurrentTour) CurrentTour->setDirty(true);
    });
}

void frmMain::buildPanes() {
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
    m_paneLeft = makePane("DockPaneLeft", DockPane::Align::Left, LeftMin, LeftMax, false,
                          QStringLiteral("Outils"));
    m_paneRight = makePane("DockPaneRight", DockPane::Align::Right, RightMin, RightMax, true,
                           QStringLiteral("Aperçus"));
    m_paneBottom = makePane("DockPaneBottom", DockPane::Align::Bottom, BottomMin, BottomMax, false,
                            QStringLiteral("Commandes"));
    m_paneLeft->resize(LeftStart, 300);
    m_paneRight->resize(RightStart, 300);
    m_paneBottom->resize(600, BottomStart);

    QToolBar* tools = m_toolbars->tbrSlideTools;
    tools->setParent(m_paneLeft);
    tools->move(2, PaneContentTop);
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
    connect(m_paneRight, &DockPane::Resize, this, &frmMain::DockPaneRight_Resize);
    connect(m_paneBottom, &DockPane::Resize, this, &frmMain::DockPaneBottom_Resize);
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
    onMenu(m.file, 0, [this] { NewTour(); });
    onMenu(m.file, 1, [this] { ReadTourFile(QString()); });
    onMenu(m.file, 2, [this] { SaveTourFile(false); });
    onMenu(m.file, 3, [this] { SaveTourFile(true); });
    onMenu(m.file, 11, [this] { NotYetDone(); });
    onMenu(m.file, 12, [this] { Capture(); });
    onMenu(m.file, 99, [this] { close(); });

    onMenu(m.dia, 0, [this] { Previous(); });
    onMenu(m.dia, 1, [this] { Next(); });
    onMenu(m.dia, 2, [this] { First(); });
    onMenu(m.dia, 3, [this] { Last(); });
    onMenu(m.dia, 11, [this] { NewSlide(); });
    onMenu(m.dia, 12, [this] { Duplicate(); });
    onMenu(m.dia, 13, [this] { Delete(); });
    onMenu(m.dia, 14, [this] { CopyOrMove(false); });
    onMenu(m.dia, 15, [this] { CopyOrMove(true); });
    onMenu(m.dia, 16, [this] { MaskToggle(); });

    onMenu(m.tools, 0, [this] { ToggleBalloon(); });
    onMenu(m.tools, 1, [this] { ToggleNote(); });
    onMenu(m.tools, 2, [this] { ToggleCursor(); });

    onMenu(m.tour, 0, [this] { DesignModeCommand(); });
    onMenu(m.tour, 1, [this] { PlayTour(); });
    onMenu(m.tour, 2, [this] { NotYetDone(); });
    onMenu(m.tour, 11, [this] { ShowOptions(); });
    onMenu(m.tour, 21, [this] { NotYetDone(); });

    for (int i : m.aff.indexes()) onMenu(m.aff, i, [this, i] { DisplayToggle(i); });

    onMenu(m.help, 0, [this] { ShowHelp(); });
    onMenu(m.help, 11, [this] { ShowAbout(); });

    const Toolbars& t = *m_toolbars;
    onButton(t.top(QStringLiteral("tbrNew")), [this] { NewTour(); });
    onButton(t.top(QStringLiteral("tbrOpen")), [this] { ReadTourFile(QString()); });
    onButton(t.top(QStringLiteral("tbrSave")), [this] { SaveTourFile(false); });
    onButton(t.top(QStringLiteral("tbrSnapshot")), [this] { Capture(); });
    onButton(t.top(QStringLiteral("tbrDup")), [this] { Duplicate(); });
    onButton(t.top(QStringLiteral("tbrMask")), [this] { MaskToggle(); });
    onButton(t.top(QStringLiteral("tbrCopy")), [this] { CopyOrMove(false); });
    onButton(t.top(QStringLiteral("tbrMove")), [this] { CopyOrMove(true); });
    onButton(t.top(QStringLiteral("tbrDelete")), [this] { Delete(); });
    onButton(t.slideTool(1), [this] { ToggleBalloon(); });
    onButton(t.slideTool(2), [this] { ToggleNote(); });
    onButton(t.slideTool(3), [this] { ToggleCursor(); });
    onButton(t.play(1), [this] { First(); });
    onButton(t.play(2), [this] { Last(); });
    onButton(t.play(3), [this] { DesignModeCommand(); });
    onButton(t.play(4), [this] { PlayTour(); });
    onButton(t.play(5), [this] { NotYetDone(); });

    connect(m_files, &TourFileCommands::tourOpened, this, &frmMain::tourOpened);
    connect(m_files, &TourFileCommands::tourSaved, this, &frmMain::SetFormCaption);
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

void frmMain::UpdateControls() {
    Proc proc("frmMain.UpdateControls");
    if (m_inDesignMode) UpdateScrollerValues();
    applyColumn(column());
    Form_Resize();
    // The slide numbers in the caption follow the ranges just set.
    SetFormCaption();
}

void frmMain::applyColumn(Column c) {
    const MainMenus& m = *m_menus;
    const Toolbars& t = *m_toolbars;
    const auto enable = [](const MenuArray& menu, std::initializer_list<int> items, bool on) {
        for (int i : items) menu(i)->setEnabled(on);
    };
    const auto enableButtons = [&t](std::initializer_list<const char*> keys, bool on) {
        for (const char* key : keys) t.top(QString::fromLatin1(key))->setEnabled(on);
    };
    const auto byAffichage = [&m](int i) { return m.aff(i)->isChecked(); };

    if (c == Column::Execution) {
        m.bar(0)->setEnabled(false);
        m.bar(1)->setEnabled(false);
        m.bar(2)->setEnabled(false);
        setShown(m.bar(3), true);
        m.tour(0)->setChecked(false);
        m.tour(1)->setChecked(true);
        enable(m.tour, {2, 11}, false);
        setShown(m.bar(4), false);
        t.ToolbarTop->setVisible(false);
        enableButtons({"tbrNew", "tbrOpen", "tbrSave", "tbrSnapshot", "tbrDup", "tbrMask",
                       "tbrDelete", "tbrCopy", "tbrMove"},
                      false);
        m_paneLeft->setVisible(false);
        m_paneRight->setVisible(false);
        m_paneBottom->setVisible(byAffichage(3));
        m_slider->setVisible(false);
        m_upDown->setVisible(false);
        for (int i : {1, 2, 5}) t.play(i)->setEnabled(false);
        t.play(4)->setChecked(true);
        return;
    }

    const bool tour = c != Column::NoTour;
    const bool slides = c == Column::OneSlide || c == Column::Slides;
    const bool many = c == Column::Slides;

    m.bar(0)->setEnabled(true);
    enable(m.file, {0, 1, 99}, true);
    enable(m.file, {2, 3, 12}, tour);
    enable(m.file, {11}, slides);

    setShown(m.bar(1), tour);
    if (tour) {
        m.bar(1)->setEnabled(true);
        enable(m.dia, {0, 1, 2, 3}, many);
        enable(m.dia, {11}, true);
        enable(m.dia, {12, 13, 16}, slides);
        enable(m.dia, {14, 15}, many);
    }

    setShown(m.bar(2), slides);
    if (slides) m.bar(2)->setEnabled(true);

    setShown(m.bar(3), tour);
    if (many) m.bar(3)->setEnabled(true);
    if (tour) {
        m.tour(0)->setEnabled(slides);
        m.tour(1)->setEnabled(slides);
        m.tour(2)->setEnabled(slides);
        m.tour(11)->setEnabled(true);
        if (slides) {
            m.tour(0)->setChecked(true);
            m.tour(1)->setChecked(false);
        }
    }

    setShown(m.bar(4), slides);
    if (tour) m.aff(0)->setEnabled(true);
    if (slides) enable(m.aff, {1, 2, 3}, true);

    if (tour) t.ToolbarTop->setVisible(byAffichage(0));
    enableButtons({"tbrNew", "tbrOpen"}, true);
    enableButtons({"tbrSave", "tbrSnapshot"}, tour);
    enableButtons({"tbrDup", "tbrMask", "tbrDelete"}, slides);
    enableButtons({"tbrCopy", "tbrMove"}, many);

    m_paneLeft->setVisible(slides && byAffichage(1));
    m_paneRight->setVisible(slides && byAffichage(2));
    m_paneBottom->setVisible(slides && byAffichage(3));
    if (slides) {
        m_slider->setVisible(many);
        m_upDown->setVisible(many);
        for (int i : {1, 2, 5}) t.play(i)->setEnabled(true);
        t.play(3)->setChecked(true);
    }
    m_viewer->setVisible(slides);
}

void frmMain::UpdateScrollerValues() {
    Proc proc("frmMain.UpdateScrollerValues");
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
}

void frmMain::SetFormCaption() {
    Proc proc("frmMain.SetFormCaption");
    QString caption = QStringLiteral("Pelorama");
    if (CurrentTour) {
        caption +=
            QStringLiteral(" - ") +
            (CurrentTour->FileName().isEmpty() ? CurrentTour->myName() : CurrentTour->FileName());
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
    if (m_layingOut) return;
    m_layingOut = true;
    Proc proc("frmMain.Form_Resize");
    // A failed placement leaves the window as it was: the layout is redone on the next
    // resize anyway.
    proc.resumeNext([this] {
        const int w = m_client->width();
        const int h = m_client->height();
        const int bottom = m_paneBottom->isVisibleTo(this) ? m_paneBottom->height() : 0;
        const int band = std::max(h - bottom, 0);
        m_paneBottom->setGeometry(0, h - m_paneBottom->height(), w, m_paneBottom->height());
        m_paneLeft->setGeometry(0, 0, m_paneLeft->width(), band);
        m_paneRight->setGeometry(w - m_paneRight->width(), 0, m_paneRight->width(), band);

        const bool left = m_inDesignMode && m_paneLeft->isVisibleTo(this);
        const bool right = m_inDesignMode && m_paneRight->isVisibleTo(this);
        const int viewerLeft = left ? m_paneLeft->width() : 0;
        const int viewerWidth = w - viewerLeft - (right ? m_paneRight->width() : 0);
        m_viewer->setGeometry(viewerLeft, m_paneLeft->y(), std::max(viewerWidth, 0),
                              m_paneLeft->height());
    });
    m_layingOut = false;
}

void frmMain::DockPaneRight_Resize() {
    Proc proc("frmMain.DockPaneRight_Resize");
    proc.resumeNext([this] {
        if (m_inDesignMode && !m_paneRight->Closed()) {
            m_thumbs->setGeometry(StripLeft, StripTop, m_paneRight->width() - 12,
                                  m_paneRight->height() - 1 - StripTop);
            m_thumbs->EnsureThumbVisible(m_slider->value());
            m_viewer->update();
        }
    });
    Form_Resize();
}

void frmMain::DockPaneBottom_Resize() {
    // The panes' contents follow the pane; the side panes change height with it and
    // lay the window out themselves.
    const int top = PaneContentTop;
    QToolBar* play = m_toolbars->tbrPlay;
    play->move(4, top);
    const int spinWidth = m_upDown->sizeHint().width();
    const int sliderLeft = play->x() + play->width() + 8;
    const int sliderWidth = std::max(m_paneBottom->width() - sliderLeft - spinWidth - 40, 20);
    m_slider->setGeometry(sliderLeft, top, sliderWidth, play->height());
    m_upDown->setGeometry(sliderLeft + sliderWidth + 6, top, spinWidth,
                          m_upDown->sizeHint().height());
    m_viewer->update();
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
    Proc proc("frmMain.Form_QueryUnload");
    // During playback a close request only stops it.
    if (!m_inDesignMode) {
        m_inDesignMode = true;
        event->ignore();
        return;
    }
    if (CurrentTour && SaveIfTourDirty()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Notifications

void frmMain::Slider1_Change(int value) {
    Proc proc("frmMain.Slider1_Change");
    if (value == 0 || !CurrentTour || value > slideCount()) return;
    proc.step(10, [&] { m_viewer->ShowSlide(CurrentTour->slides()->Item(value)); });
    if (const Slide* shown = currentSlide()) mnu_dia(16)->setChecked(shown->Masked());
    m_thumbs->setSelectedThumb(value);
    m_thumbs->EnsureThumbVisible(value);
}

void frmMain::SlideViewer1_SlideState(bool& balloonVisible, bool& noteVisible, bool& hasCursor,
                                      bool& cursorVisible) {
    Proc proc("frmMain.SlideViewer1_SlideState", balloonVisible, noteVisible, hasCursor,
              cursorVisible);
    m_toolbars->slideTool(1)->setChecked(balloonVisible);
    m_toolbars->slideTool(2)->setChecked(noteVisible);
    QAction* cursor = m_toolbars->slideTool(3);
    cursor->setEnabled(hasCursor);
    cursor->setChecked(hasCursor && cursorVisible);
    SetFormCaption();
}

void frmMain::SlideViewer1_PlayMore(bool& cancel) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    cancel = m_inDesignMode;
}

void frmMain::ThumbViewer1_Click() {
    Proc proc("frmMain.ThumbViewer1_Click");
    m_slider->setValue(m_thumbs->SelectedThumb());
}

void frmMain::ThumbViewer1_MustRefresh(bool& doIt) {
    doIt = m_thumbs->isVisibleTo(this);
}

void frmMain::tourOpened() {
    Proc proc("frmMain.tourOpened");
    Tour& tour = *CurrentTour;
    tour.setDirty(false);
    m_viewer->setTour(&tour);
    m_thumbs->Init(&tour);
    if (tour.slides()->Count() >= 1) {
        UpdateScrollerValues();
        m_slider->setValue(1);
        proc.step(20, [&] { m_viewer->ShowSlide(tour.slides()->Item(1), true); });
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

void frmMain::NewTour() {
    Proc proc("frmMain.mnu_file_Click", 0);
    if (CurrentTour && SaveIfTourDirty()) return;
    // The views let go of the old tour before it goes.
    m_thumbs->Init(nullptr);
    m_viewer->setTour(nullptr);
    CurrentTour = std::make_unique<Tour>();
    proc.step(20, [] { CurrentTour->Init(); });
    m_viewer->setTour(CurrentTour.get());
    m_thumbs->Init(CurrentTour.get());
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
// Slide commands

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

void frmMain::NewSlide() {
    if (!CurrentTour) return;
    const Slide* current = slideCount() > 0 ? currentSlide() : nullptr;
    InsertNewSlide(current ? current->key : QString());
    UpdateControls();
}

void frmMain::InsertNewSlide(const QString& beforeKey) {
    Proc proc("frmMain.InsertNewSlide", beforeKey);
    Tour& tour = *CurrentTour;
    Slide* slide = nullptr;
    if (!proc.step(10, [&] { slide = tour.slides()->Add(tour.MakeKey(), beforeKey); })) return;
    slide->Init();
    tour.setDirty(true);
    m_thumbs->AddThumb(slide, beforeKey);
    m_thumbs->SelectThumbForSlide(slide);
    m_viewer->ShowSlide(slide);
}

void frmMain::Duplicate() {
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    DuplicateSlide(current);
    UpdateScrollerValues();
    m_slider->setValue(m_slider->value() + 1);
    UpdateControls();
}

void frmMain::DuplicateSlide(Slide* source) {
    Proc proc("frmMain.DuplicateSlide");
    Slide* copy = nullptr;
    if (!proc.step(10, [&] { copy = CurrentTour->slides()->DupSlide(source); })) return;
    CurrentTour->setDirty(true);
    if (const Slide* next = copy->nextSlide())
        m_thumbs->AddThumb(copy, next->key);
    else
        m_thumbs->AddThumb(copy);
    m_thumbs->SelectThumbForSlide(copy);
    m_viewer->ShowSlide(copy);
}

void frmMain::Delete() {
    Proc proc("frmMain.mnu_dia_Click", 13);
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    if (MessageBoxes::ask(QStringLiteral("La suppression d'une diapositive est irréversible."
                                         "\r\n\r\nConfirmez-vous ?"),
                          MessageBoxes::Buttons::OkCancel,
                          MessageBoxes::Icon::Exclamation) != MessageBoxes::Answer::Ok)
        return;
    const QString key = current->key;
    proc.step(20, [&] { CurrentTour->slides()->Remove(key); });
    UpdateScrollerValues();
    if (slideCount() > 0) {
        proc.step(30, [&] { m_viewer->ShowSlide(CurrentTour->slides()->Item(m_slider->value())); });
        m_thumbs->setSelectedThumb(m_slider->value());
    }
    CurrentTour->setDirty(true);
    UpdateControls();
}

void frmMain::CopyOrMove(bool move) {
    Proc proc("frmMain.mnu_dia_Click", move ? 15 : 14);
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    SlideCopyCommands commands(
        *CurrentTour, [this](int position) { m_thumbs->EnsureThumbVisible(position); },
        m_runDialog ? m_runDialog : SlideCopyCommands::DialogRunner(SlideCopyCommands::showModal));
    const SlideCopyCommands::SliderState slider{m_slider->minimum(), m_slider->maximum(),
                                                m_slider->value()};
    const bool changed = move ? commands.MoveSlide(this, current, slider)
                              : commands.CopySlide(this, current, slider);
    if (changed) CurrentTour->setDirty(true);
    UpdateControls();
}

void frmMain::MaskToggle() {
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    current->setMasked(!current->Masked());
    mnu_dia(16)->setChecked(current->Masked());
    CurrentTour->setDirty(true);
    UpdateControls();
    SetFormCaption();
}

void frmMain::ToggleBalloon() {
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    Balloon* balloon = current->myBalloon();
    balloon->setVisible(!balloon->visible());
    m_toolbars->slideTool(1)->setChecked(balloon->visible());
    CurrentTour->setDirty(true);
}

void frmMain::ToggleNote() {
    Slide* current = currentSlide();
    if (!CurrentTour || !current) return;
    Note* note = current->myNote();
    note->setVisible(!note->visible());
    m_toolbars->slideTool(2)->setChecked(note->visible());
    CurrentTour->setDirty(true);
}

void frmMain::ToggleCursor() {
    Slide* current = currentSlide();
    if (!CurrentTour || !current || !current->hasCursor() || !current->myCursor()) return;
    Cursor* cursor = current->myCursor();
    cursor->setVisible(!cursor->visible());
    m_toolbars->slideTool(3)->setChecked(cursor->visible());
    CurrentTour->setDirty(true);
}

// ---------------------------------------------------------------------------------------
// Presentation, display and help

void frmMain::DesignModeCommand() {
    m_inDesignMode = true;
    UpdateControls();
}

void frmMain::PlayTour() {
    Proc proc("frmMain.mnu_tour_Click", 1);
    // Asked again while it plays (its shortcut stays live), playback must not start a
    // second loop inside the first.
    if (!m_inDesignMode) return;
    if (!CurrentTour || !currentSlide()) {
        UpdateControls();
        return;
    }
    TourPlayer player(*m_viewer, {[this] { return m_inDesignMode; },
                                  [this](bool on) {
                                      m_inDesignMode = on;
                                      UpdateControls();
                                      SetFormCaption();
                                  },
                                  [this](int position) { m_slider->setValue(position); }});
    proc.step(10, [&] { player.Play(); });
    m_inDesignMode = true;
    SetFormCaption();
}

void frmMain::ShowOptions() {
    if (!CurrentTour) return;
    frmOptions options(*CurrentTour, this);
    runDialog(options);
    SetFormCaption();
}

void frmMain::DisplayToggle(int index) {
    // The item is a check item: triggering it has already flipped the check mark.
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
    Proc proc("frmMain.RecordCapture");
    if (!CurrentTour) return;
    Slide* slide = nullptr;
    if (!proc.step(
            10, [&] { slide = CaptureRecorder(*CurrentTour).RecordCapture(picSnapShot, cursor); }))
        return;
    m_thumbs->AddThumb(slide);
    m_viewer->ShowSlide(slide);
    const int count = slideCount();
    m_thumbs->setSelectedThumb(count);
    UpdateScrollerValues();
    m_slider->setValue(count);
    QApplication::beep();
}
