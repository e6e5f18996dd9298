#include "editor/SlideMarkCtrl.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "editor/DragImage.h"

namespace {

QString nameOf(SlideMarkCtrl::Kind kind) {
    switch (kind) {
        case SlideMarkCtrl::Kind::Link:
            return QStringLiteral("Lien");
        case SlideMarkCtrl::Kind::Highlight:
            return QStringLiteral("Cadre");
        case SlideMarkCtrl::Kind::HiddenArea:
            return QStringLiteral("Zone masquée");
    }
    return {};
}

QColor frameColor(SlideMarkCtrl::Kind kind) {
    switch (kind) {
        case SlideMarkCtrl::Kind::Link:
            return QColor(0x1a, 0x5f, 0xd0);
        case SlideMarkCtrl::Kind::Highlight:
            return QColor(0xd0, 0x70, 0x10);
        case SlideMarkCtrl::Kind::HiddenArea:
            return QColor(0x55, 0x55, 0x55);
    }
    return Qt::black;
}

}  // namespace

SlideMarkCtrl::SlideMarkCtrl(Kind kind, int index, QWidget* parent)
    : SlideRectangle(QStringLiteral("mark%1_%2").arg(int(kind)).arg(index), parent),
      m_kind(kind),
      m_index(index) {
    setObjectName(QStringLiteral("%1%2").arg(nameOf(kind)).arg(index + 1));
    setToolTip(nameOf(kind));
    designModeChanged();
}

QMenu* SlideMarkCtrl::buildContextMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("&Modifier..."), this, &SlideMarkCtrl::editRequested);
    menu->addAction(QStringLiteral("&Supprimer"), this, &SlideMarkCtrl::deleteRequested);
    return menu;
}

void SlideMarkCtrl::designModeChanged() {
    // Outside design mode the body lets the clicks through to the hot spot.
    dragArea()->setAttribute(Qt::WA_TransparentForMouseEvents, !DesignMode());
    setVisible(DesignMode() || m_kind == Kind::Link);
    setCursor(isHotSpot() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(isHotSpot() ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void SlideMarkCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (DesignMode()) {
        QPen pen(frameColor(m_kind), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        return;
    }
    if (!isHotSpot() || (!underMouse() && !hasFocus())) return;
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setPen(QPen(frameColor(m_kind), 1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void SlideMarkCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (isHotSpot() && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        emit activated();
        return;
    }
    SlideRectangle::mouseReleaseEvent(event);
}

void SlideMarkCtrl::keyPressEvent(QKeyEvent* event) {
    if (isHotSpot() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space)) {
        emit activated();
        return;
    }
    SlideRectangle::keyPressEvent(event);
}

bool SlideMarkCtrl::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            break;
        default:
            break;
    }
    return SlideRectangle::event(event);
}
