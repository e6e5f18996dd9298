#include "app/frmSysTray.h"

#include <QApplication>
#include <QMouseEvent>

#include "frame/Trace.h"

frmSysTray::frmSysTray(const QIcon& icon, QObject* parent)
    : QObject(parent), m_icon(new QSystemTrayIcon(icon, this)) {
    Trace trace;
    m_icon->setToolTip(QStringLiteral("Pelorama"));
    connect(m_icon, &QSystemTrayIcon::activated, this, &frmSysTray::activated);
    m_icon->show();
}

void frmSysTray::setMenu(QMenu* menu) {
    m_icon->setContextMenu(menu);
}

frmSysTray::~frmSysTray() {
    stopWaiting();
    m_icon->hide();
}

void frmSysTray::activated(QSystemTrayIcon::ActivationReason reason) {
    Trace trace(static_cast<int>(reason));
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            // Some notification areas report the click as the button goes down: the
            // question it leads to waits for the release, so that the release does not
            // land on it.
            if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
                if (!m_waitingForRelease) qApp->installEventFilter(this);
                m_waitingForRelease = true;
            } else {
                report(1);
            }
            break;
        case QSystemTrayIcon::Context:
            report(2);
            break;
        default:
            break;
    }
}

bool frmSysTray::eventFilter(QObject* watched, QEvent* event) {
    if (m_waitingForRelease && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        stopWaiting();
        report(1);
    }
    return QObject::eventFilter(watched, event);
}

void frmSysTray::report(int button) {
    // Once the click is over: what it leads to may end capture mode, and the icon's
    // window with it, which must not happen while that window is still handling it.
    QMetaObject::invokeMethod(
        this, [this, button] { emit SysTrayMouseDown(button); }, Qt::QueuedConnection);
}

void frmSysTray::stopWaiting() {
    if (!m_waitingForRelease) return;
    m_waitingForRelease = false;
    qApp->removeEventFilter(this);
}
