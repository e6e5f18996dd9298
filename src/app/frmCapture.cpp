#include "app/frmCapture.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include "app/ProgramIcon.h"
#include "app/frmSysTray.h"
#include "capture/CaptureKeySetting.h"
#include "capture/CapturePlatform.h"
#include "capture/SnapshotTaker.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"

namespace {
constexpr qint32 Complement = 0xFFFFFF;
}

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
                                {10, QStringLiteral("-"), {}},
                                {11, QStringLiteral("Fin de capture"), {}}});
    connect(m_popup(0), &QAction::triggered, this, &frmCapture::chooseColor);
    connect(m_popup(11), &QAction::triggered, this, &QDialog::reject);

    setFixedSize(m_shape.windowSize());
    setMask(m_shape.region());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    m_tray = new frmSysTray(windowIcon(), this);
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
    ErrorEdge::run([this] {
        // The frame shows the complement of its colour for as long as the grab lasts.
        setFrameColor(m_frameColor ^ Complement);
        repaint();
        const auto restore = qScopeGuard([this] {
            setFrameColor(m_frameColor ^ Complement);
            repaint();
        });
        const Snapshot shot =
            SnapshotTaker(m_platform.screen(), m_platform.pointer()).take(capturedArea());
        m_record(shot.picture, shot.cursor);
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
    painter.fillRect(rect(), OleColor::toQColor(m_frameColor));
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
    } else {
        unsetCursor();
    }
}

void frmCapture::mouseReleaseEvent(QMouseEvent*) {
    m_moving = false;
    // Wherever the frame was dropped, what it captures stays on the screen.
    if (const QScreen* s = screen()) move(m_shape.dropped(pos(), s->geometry()));
    unsetCursor();
}
