#include "editor/BalloonCtrl.h"

#include <QMenu>
#include <QPainter>

#include "editor/BalloonShape.h"
#include "editor/RtfCtrl.h"
#include "imaging/OleColor.h"

BalloonCtrl::BalloonCtrl(QWidget* parent)
    : TextAnnotationCtrl(QStringLiteral("ImgDragBalloon"), QStringLiteral("Copier vers..."),
                         DefaultBackColor, parent) {
    layOut();
}

BalloonShape BalloonCtrl::shape() const {
    return BalloonShape(width(), height(), m_arrowPosition, m_arrowSize, m_angleSize);
}

void BalloonCtrl::setArrowPosition(qint32 position) {
    m_arrowPosition = position >= 0 && position <= 3 ? position : 0;
    update();
    layOut();
}

void BalloonCtrl::setArrowSize(qint32 size) {
    m_arrowSize = BalloonShape::clampedArrowSize(size);
    update();
    layOut();
}

void BalloonCtrl::setAngleSize(qint32 size) {
    m_angleSize = size;
    layOut();
    update();
}

int BalloonCtrl::heightForText() const {
    return editor()->textHeight() + m_arrowSize + 2 * m_angleSize;
}

QRect BalloonCtrl::gripRect() const {
    return shape().gripSquare();
}

QRect BalloonCtrl::textArea() const {
    // A balloon too small for its text still gets its outline; the text area is then
    // empty rather than of negative size.
    return shape().textArea();
}

QPoint BalloonCtrl::overflowMarkAt() const {
    // On the body's lower edge, under the middle of the text.
    const QRect text = textArea();
    return QPoint(text.center().x(), text.y() + text.height() + m_angleSize - 1);
}

void BalloonCtrl::designModeChanged() {
    TextAnnotationCtrl::designModeChanged();
    // The window region gains or loses the grip's square.
    layOut();
}

void BalloonCtrl::layOut() {
    const BalloonShape s = shape();
    m_outline = s.outline();
    setMask(s.region(DesignMode()));
    TextAnnotationCtrl::layOut();
}

void BalloonCtrl::paintEvent(QPaintEvent*) {
    m_outline = shape().outline();
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(BackColor()));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // From the origin through every point: the window's clipping hides the stretch from
    // the origin to the first point when the arrow does not start there.
    QPoint from(0, 0);
    for (const QPoint& to : m_outline) {
        painter.drawLine(from, to);
        from = to;
    }
}

void BalloonCtrl::addOwnEntries(QMenu& menu) {
    QMenu* positions = menu.addMenu(QStringLiteral("position de la flèche"));
    positions->menuAction()->setObjectName(QStringLiteral("mnuArrowPos"));
    const QString positionCaptions[] = {QStringLiteral("Nord-Ouest"), QStringLiteral("Nord-Est"),
                                        QStringLiteral("Sud-Est"), QStringLiteral("Sud-Ouest")};
    for (int i = 0; i < 4; ++i) {
        QAction* action = positions->addAction(positionCaptions[i], this, [this, i] {
            setArrowPosition(i);
            emit ArrowChanged(m_arrowPosition, m_arrowSize);
        });
        action->setObjectName(QStringLiteral("mnuArrPos%1").arg(i));
        action->setCheckable(true);
        action->setChecked(i == m_arrowPosition);
    }

    QMenu* sizes = menu.addMenu(QStringLiteral("Taille de flèche"));
    sizes->menuAction()->setObjectName(QStringLiteral("mnuArrowSize"));
    const QString sizeCaptions[] = {QStringLiteral("Petite"), QStringLiteral("Moyenne"),
                                    QStringLiteral("Grande")};
    for (int i = 0; i < 3; ++i) {
        const qint32 size = ArrowSizes[i];
        QAction* action = sizes->addAction(sizeCaptions[i], this, [this, size] {
            setArrowSize(size);
            emit ArrowChanged(m_arrowPosition, m_arrowSize);
        });
        action->setObjectName(QStringLiteral("mnuArrSize%1").arg(i));
        action->setCheckable(true);
        action->setChecked(size == m_arrowSize);
    }
}
