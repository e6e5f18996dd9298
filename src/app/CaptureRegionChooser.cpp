#include "app/CaptureRegionChooser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// What the rectangle is drawn in, and the dimming of the rest of the screen.
const QColor Outline(255, 64, 32);
const QColor Dimmed(0, 0, 0, 128);
constexpr int OutlineWidth = 2;

}  // namespace

CaptureRegionChooser::CaptureRegionChooser(QImage picture, QSize size, std::optional<QRect> initial,
                                           QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_screen(std::move(picture)),
      m_hint(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Zone à capturer"));
    // The geometry as well as the state: not every platform sizes a full-screen window
    // itself. The screen is the one the dialog opens on (its parent's); a caller that
    // pictured another moves it there.
    if (const QScreen* shown = screen()) setGeometry(shown->geometry());
    setWindowState(Qt::WindowFullScreen);
    setCursor(Qt::SizeAllCursor);

    const QRect whole = m_screen.rect();
    m_region = QRect(QPoint(), size.boundedTo(whole.size()));
    if (initial && whole.contains(QRect(initial->topLeft(), m_region.size())))
        m_region.moveTopLeft(initial->topLeft());
    else
        m_region.moveCenter(whole.center());
    moveRegionTo(m_region.topLeft());  // an odd centre can leave it a pixel out

    m_hint->setText(
        QStringLiteral("Faites glisser le cadre sur la zone à capturer, ou cliquez pour l'y "
                       "centrer. Entrée : capturer cette zone. Échap : annuler."));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setMargin(8);
    m_hint->setAutoFillBackground(true);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_hint->setPalette(palette);
    // Presses on the band move the rectangle as anywhere else.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeHint();
}

QRect CaptureRegionChooser::region() const {
    return m_region;
}

QLabel* CaptureRegionChooser::hint() const {
    return m_hint;
}

QPointF CaptureRegionChooser::toScreen(QPointF windowPoint) const {
    if (width() <= 0 || height() <= 0) return windowPoint;
    return {windowPoint.x() * m_screen.width() / width(),
            windowPoint.y() * m_screen.height() / height()};
}

QRect CaptureRegionChooser::toWindow(QRect screenRect) const {
    if (m_screen.isNull()) return screenRect;
    const qreal sx = qreal(width()) / m_screen.width();
    const qreal sy = qreal(height()) / m_screen.height();
    return QRectF(screenRect.x() * sx, screenRect.y() * sy, screenRect.width() * sx,
                  screenRect.height() * sy)
        .toAlignedRect();
}

void CaptureRegionChooser::moveRegionTo(QPoint topLeft) {
    const QRect whole = m_screen.rect();
    topLeft.setX(qBound(0, topLeft.x(), whole.width() - m_region.width()));
    topLeft.setY(qBound(0, topLeft.y(), whole.height() - m_region.height()));
    if (topLeft == m_region.topLeft()) return;
    m_region.moveTopLeft(topLeft);
    placeHint();
    update();
}

void CaptureRegionChooser::placeHint() {
    const int bandHeight = m_hint->heightForWidth(width());
    const QRect top(0, 0, width(), bandHeight > 0 ? bandHeight : m_hint->sizeHint().height());
    const QRect bottom = top.translated(0, height() - top.height());
    const QRect shown = toWindow(m_region);
    // At the top unless it would hide the rectangle; then where it hides less of it.
    const QRect overTop = top.intersected(shown);
    const QRect overBottom = bottom.intersected(shown);
    const bool atTop = overTop.isEmpty() || qint64(overTop.width()) * overTop.height() <=
                                                qint64(overBottom.width()) * overBottom.height();
    m_hint->setGeometry(atTop ? top : bottom);
}

void CaptureRegionChooser::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_screen);
    const QRect shown = toWindow(m_region);
    QRegion outside(rect());
    outside -= shown;
    painter.setClipRegion(outside);
    painter.fillRect(rect(), Dimmed);
    painter.setClipping(false);
    painter.setPen(QPen(Outline, OutlineWidth));
    painter.setBrush(Qt::NoBrush);
    // Drawn just outside the region, so that the picture inside is seen whole.
    painter.drawRect(QRectF(shown).adjusted(-OutlineWidth / 2.0, -OutlineWidth / 2.0,
                                            OutlineWidth / 2.0, OutlineWidth / 2.0));
}

void CaptureRegionChooser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeHint();
}

void CaptureRegionChooser::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    m_pressedAt = event->position();
    m_regionAtPress = m_region.topLeft();
    m_dragged = false;
}

void CaptureRegionChooser::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF moved = event->position() - *m_pressedAt;
    if (!m_dragged && moved.manhattanLength() < QApplication::startDragDistance()) return;
    m_dragged = true;
    // The rectangle follows the pointer by as much as it moved, wherever the drag began.
    const QPointF shift = toScreen(event->position()) - toScreen(*m_pressedAt);
    moveRegionTo(m_regionAtPress + shift.toPoint());
}

void CaptureRegionChooser::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressedAt) return QDialog::mouseReleaseEvent(event);
    if (!m_dragged) {
        QRect centred = m_region;
        centred.moveCenter(toScreen(event->position()).toPoint());
        moveRegionTo(centred.topLeft());
    }
    m_pressedAt.reset();
}

void CaptureRegionChooser::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressedAt.reset();
        accept();
    }
}

void CaptureRegionChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Échap: QDialog rejects.
    QDialog::keyPressEvent(event);
}
