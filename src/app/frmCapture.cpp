#include "app/frmCapture.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/ProgramIcon.h"
#include "app/frmSysTray.h"
#include "capture/CaptureKeySetting.h"
#include "capture/CaptureModeSettings.h"
#include "capture/CapturePlatform.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"

namespace {
constexpr qint32 Complement = 0xFFFFFF;
// How long after the press each click's grab started: QT_LOGGING_RULES=
// "pelorama.capture.click.info=true" writes it to the standard error.
Q_LOGGING_CATEGORY(clickTiming, "pelorama.capture.click", QtWarningMsg)
}  // namespace

frmCapture::frmCapture(CapturePlatform& platform, QSize area, Recorder record, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_shape(area), m_record(std::move(record)) {
    Trace trace(area.width(), area.height());
    setObjectName(QStringLiteral("frmCapture"));
    setWindowTitle(QStringLiteral("Capture"));
    setWindowIcon(ProgramIcon::icon());
    // No border, above the other programs, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The main window is hidden meanwhile: closing this window, or a message box shown
    // over it, must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Modal to no window: the caller waits for the end of capture mode, but the
    // notification icon, a window of ours as well, must keep taking clicks meanwhile.
    setWindowModality(Qt::WindowModal);
    m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    m_keyName = CaptureKeySetting::keyName();
    CaptureKey& key = m_platform.key();
    m_registration = key.registerKey(m_keyName);
    connect(&key, &CaptureKey::pressed, this, &frmCapture::Grab);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("mnu_popup"));
    m_popup = MenuArray(popup, {{0, QStringLiteral("couleur..."), {}},
                                {1, QStringLiteral("Capturer à chaque clic"), {}, true},
                                {10, QStringLiteral("-"), {}},
                                {11, QStringLiteral("Fin de capture"), {}}});
    connect(m_popup(0), &QAction::triggered, this, &frmCapture::chooseColor);
    connect(m_popup(11), &QAction::triggered, this, &QDialog::reject);

    // Where the desktop reports no clicks the item stays off, whatever the settings say.
    ClickWatcher& clicks = m_platform.clicks();
    connect(&clicks, &ClickWatcher::pressed, this, &frmCapture::clickPressed);
    m_popup(1)->setEnabled(clicks.canWatch());
    if (clicks.canWatch() && CaptureModeSettings::onEachClick()) watchClicks(true);
    connect(m_popup(1), &QAction::triggered, this, &frmCapture::setCaptureOnClick);

    setFixedSize(m_shape.windowSize());
    setMask(m_shape.region());
    // Where the author left it last, brought back onto the screen if that changed since;
    // centred the first time.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const std::optional<QPoint> left = CaptureModeSettings::framePosition();
        move(left ? m_shape.dropped(*left, screen->geometry())
                  : screen->geometry().center() - rect().center());
    }

    m_tray = new frmSysTray(windowIcon(), this);
    m_tray->setMenu(popup);
    connect(m_tray, &frmSysTray::SysTrayMouseDown, this, &frmCapture::trayMouseDown);
}

frmCapture::~frmCapture() {
    releaseDesktop();
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
}

void frmCapture::done(int result) {
    Trace trace(result);
    releaseDesktop();
    QDialog::done(result);
}

void frmCapture::releaseDesktop() {
    disconnect(&m_platform.key(), nullptr, this, nullptr);
    m_platform.key().unregisterKey();
    disconnect(&m_platform.clicks(), nullptr, this, nullptr);
    m_platform.clicks().stop();
    if (m_tray) {
        // The icon goes now; the object once the click that may have led here is over.
        m_tray->trayIcon()->hide();
        m_tray->deleteLater();
        m_tray = nullptr;
    }
}

void frmCapture::setFrameColor(qint32 color) {
    m_frameColor = color;
    update();
}

QRect frmCapture::capturedArea() const {
    return {mapToGlobal(CaptureFrameShape::HoleOffset), m_shape.area()};
}

void frmCapture::Grab() {
    Trace trace;
    if (!m_platform.key().isHeld()) {
        MessageBoxes::ask(QStringLiteral("Capture inactive !"), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Critical);
        return;
    }
    ErrorEdge::run([this] { takeAndRecord(); });
}

QString frmCapture::captureNow() {
    Trace trace;
    try {
        takeAndRecord();
    } catch (const PeloramaError& error) {
        return error.description();
    }
    return {};
}

void frmCapture::takeAndRecord() {
    // The frame shows the complement of its colour for as long as the grab lasts.
    setFrameColor(m_frameColor ^ Complement);
    repaint();
    const auto restore = qScopeGuard([this] {
        setFrameColor(m_frameColor ^ Complement);
        repaint();
    });
    const Snapshot shot =
        SnapshotTaker(m_platform.screen(), m_platform.pointer()).take(capturedArea());
    m_record(shot.picture, shot.cursor, std::nullopt);
}

void frmCapture::setCaptureOnClick(bool on) {
    Trace trace(on);
    CaptureModeSettings::setOnEachClick(on);
    watchClicks(on);
}

void frmCapture::watchClicks(bool on) {
    ClickWatcher& clicks = m_platform.clicks();
    if (on)
        on = clicks.start();
    else
        clicks.stop();
    m_popup(1)->setChecked(on);
}

bool frmCapture::takesClickAt(QPoint position) const {
    if (!isVisible() || !capturedArea().contains(position)) return false;
    // A box of ours waits for an answer: the author is not capturing.
    const QWindow* own = windowHandle();
    if (const QWindow* modal = QGuiApplication::modalWindow(); modal && modal != own) return false;
    // Our menu or message over the hole: the click is ours, not the captured program's.
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window != own && window->isVisible() && window->frameGeometry().contains(position))
            return false;
    return true;
}

void frmCapture::clickPressed(const ClickWatcher::Press& press) {
    // Here the clicked program has the press too: everything up to the grab is kept
    // short, and all that may wait, or open a window, comes later from the event loop.
    if (!takesClickAt(press.position)) return;
    const QRect area = capturedArea();
    const qint64 grabStart = ClickWatcher::monotonicNs();
    std::optional<Snapshot> shot;
    std::exception_ptr failure;
    try {
        shot = SnapshotTaker(m_platform.screen(), m_platform.pointer()).take(area);
    } catch (...) {
        failure = std::current_exception();
    }
    const qint64 grabEnd = ClickWatcher::monotonicNs();
    if (press.pressedAtNs > 0)
        qCInfo(clickTiming,
               "clic (%d, %d) : écran demandé %.1f ms après l'appui, %.3f ms "
               "après sa réception, lu en %.1f ms",
               press.position.x(), press.position.y(), (grabStart - press.pressedAtNs) / 1e6,
               (grabStart - press.heardAtNs) / 1e6, (grabEnd - grabStart) / 1e6);

    const QPoint click = press.position - area.topLeft();
    // The pointer drawn where the button went down, not where it went meanwhile.
    if (shot && shot->cursor) shot->cursor->position = click;
    ++m_clicksPending;
    update();
    QMetaObject::invokeMethod(
        this,
        [this, shot = std::move(shot), failure, click]() mutable {
            recordClick(std::move(shot), failure, click);
        },
        Qt::QueuedConnection);
}

void frmCapture::recordClick(std::optional<Snapshot> shot, std::exception_ptr failure,
                             QPoint click) {
    Trace trace(click.x(), click.y());
    const auto shown = qScopeGuard([this] {
        --m_clicksPending;
        update();
    });
    ErrorEdge::run([&] {
        // Tried again, the grab is of the hole as it shows now.
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
        if (!shot) {
            shot = SnapshotTaker(m_platform.screen(), m_platform.pointer()).take(capturedArea());
            if (shot->cursor) shot->cursor->position = click;
        }
        m_record(shot->picture, shot->cursor, click);
    });
}

void frmCapture::chooseColor() {
    Trace trace;
    // A cancelled or failed choice leaves the colour as it was, without a word.
    ErrorEdge::quietly([this] {
        if (const std::optional<qint32> color = Dialogs::current().askColor(m_frameColor))
            setFrameColor(*color);
    });
}

void frmCapture::trayMouseDown(int button) {
    Trace trace(button);
    if (button != 1) return;
    if (MessageBoxes::ask(QStringLiteral("Fin des captures ?"), MessageBoxes::Buttons::YesNo,
                          MessageBoxes::Icon::Exclamation) == MessageBoxes::Answer::Yes)
        reject();
}

void frmCapture::warnKeyNotHeld() {
    const QString problem =
        m_registration == CaptureKey::Registration::Taken
            ? QStringLiteral(
                  "La touche de capture « %1 » est déjà prise par un autre programme : "
                  "les captures sont inactives.")
            : QStringLiteral(
                  "La touche de capture « %1 » n'existe pas sur ce clavier : "
                  "les captures sont inactives.");
    const QString remedy = QStringLiteral(
        "Pour en choisir une autre, écrivez son nom (par exemple Pause, Scroll_Lock ou F12) "
        "après « Touche= » dans la section [Capture] du fichier %1, puis relancez la capture.");
    MessageBoxes::ask(problem.arg(CaptureKeySetting::quoted(m_keyName)) +
                          QStringLiteral("\r\n\r\n") + remedy.arg(CaptureKeySetting::fileName()),
                      MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

void frmCapture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qint32 color = m_clicksPending > 0 ? m_frameColor ^ Complement : m_frameColor;
    painter.fillRect(rect(), OleColor::toQColor(color));
}

void frmCapture::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the frame is on screen, so that the author sees what the message is about.
    if (m_registration != CaptureKey::Registration::Held && !m_warned) {
        m_warned = true;
        QTimer::singleShot(0, this, &frmCapture::warnKeyNotHeld);
    }
}

void frmCapture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        m_moving = true;
        m_grabPoint = event->position().toPoint();
        setCursor(Qt::SizeAllCursor);
    } else if (event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier) {
        unsetCursor();
        m_popup.menu()->exec(event->globalPosition().toPoint());
    }
}

void frmCapture::mouseMoveEvent(QMouseEvent* event) {
    if (m_moving && (event->buttons() & Qt::LeftButton) &&
        event->modifiers() == Qt::ControlModifier) {
        setCursor(Qt::SizeAllCursor);
        move(pos() + event->position().toPoint() - m_grabPoint);
        m_moved = true;
    } else {
        unsetCursor();
    }
}

void frmCapture::mouseReleaseEvent(QMouseEvent*) {
    m_moving = false;
    // Wherever the frame was dropped, what it captures stays on the screen.
    if (m_moved) {
        if (const QScreen* s = screen()) move(m_shape.dropped(pos(), s->geometry()));
        CaptureModeSettings::setFramePosition(pos());
        m_moved = false;
    }
    unsetCursor();
}
