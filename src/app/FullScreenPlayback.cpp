#include "app/FullScreenPlayback.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

#include "editor/SlideViewer.h"

FullScreenPlayback::FullScreenPlayback(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FullScreenPlayback"));
    setWindowTitle(QStringLiteral("Pelorama"));
}

FullScreenPlayback::~FullScreenPlayback() {
    leave();
}

void FullScreenPlayback::enter(SlideViewer* viewer) {
    if (m_viewer || !viewer) return;
    m_place = {viewer->parentWidget(), viewer->geometry(),       viewer->BorderStyle(),
               viewer->fitToWindow(),  viewer->workspaceColor(), viewer->isHidden()};
    m_viewer = viewer;
    viewer->setParent(this);
    viewer->setBorderStyle(0);
    // Never larger than the screen: no scroll bar in front of an audience.
    viewer->setFitToWindow(true);
    viewer->setWorkspaceColor(Qt::black);
    // The screen the main window is on, at once: the window manager's full-screen state
    // may come later, or never.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        setGeometry(screen->geometry());
    viewer->setGeometry(rect());
    viewer->show();
    showFullScreen();
    raise();
    activateWindow();
}

void FullScreenPlayback::leave() {
    // A viewer whose place is gone (the main window closing) goes with this window.
    if (!m_viewer || !m_place.parent) return;
    SlideViewer* viewer = m_viewer;
    m_viewer = nullptr;
    hide();
    viewer->setParent(m_place.parent);
    viewer->setBorderStyle(m_place.borderStyle);
    viewer->setFitToWindow(m_place.fitToWindow);
    viewer->setWorkspaceColor(m_place.workspace);
    viewer->setGeometry(m_place.geometry);
    viewer->setHidden(m_place.hidden);
}

bool FullScreenPlayback::holdsViewer() const {
    return !m_viewer.isNull();
}

void FullScreenPlayback::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_viewer) m_viewer->setGeometry(rect());
}

void FullScreenPlayback::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void FullScreenPlayback::closeEvent(QCloseEvent* event) {
    // The viewer goes back when playback ends, not with the window.
    event->ignore();
    emit closeRequested();
}
