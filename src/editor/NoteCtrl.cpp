#include "editor/NoteCtrl.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "editor/RtfCtrl.h"
#include "imaging/OleColor.h"

namespace {

constexpr int IconSide = 32;
constexpr int IconTop = 1;
// The text leaves a margin of 7 pixels on the left and 8 on the right.
constexpr int TextLeft = 7;
constexpr int TextWidthMargin = 15;

// A sheet of paper with a folded corner and a few lines of writing.
QPixmap noteIcon() {
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPolygon sheet(
        {QPoint(6, 2), QPoint(20, 2), QPoint(27, 9), QPoint(27, 29), QPoint(6, 29)});
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 160));
    painter.drawPolygon(sheet);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(20, 2), QPoint(20, 9), QPoint(27, 9)}));
    painter.setPen(QPen(Qt::darkBlue, 1));
    for (int y = 13; y <= 25; y += 4) painter.drawLine(9, y, 24, y);
    return pixmap;
}

}  // namespace

NoteCtrl::NoteCtrl(QWidget* parent)
    : TextAnnotationCtrl(QStringLiteral("ImgDragNote"), QStringLiteral("Copier vers ..."),
                         OleColor::WindowBackground, parent),
      m_icon(new QLabel(this)) {
    m_icon->setObjectName(QStringLiteral("imgIcone"));
    m_icon->setPixmap(noteIcon());
    m_icon->setCursor(Qt::SizeAllCursor);
    // Under the body, which takes the drags that start on it.
    m_icon->lower();
}

int NoteCtrl::heightForText() const {
    // The smallest height whose nine tenths, rounded down, hold the icon and the text.
    const int needed = IconTop + IconSide + editor()->textHeight();
    return (needed * 10 + 8) / 9;
}

QRect NoteCtrl::textArea() const {
    // Below the icon down to nine tenths of the height; the bottom tenth keeps the grip.
    // A note too small for it gets an empty text area.
    const int textTop = IconTop + IconSide;
    return QRect(TextLeft, textTop, std::max(0, width() - TextWidthMargin),
                 std::max(0, height() * 9 / 10 - textTop));
}

QPoint NoteCtrl::overflowMarkAt() const {
    // On the lower edge, inside the frame.
    return QPoint(width() / 2, height() - 1);
}

void NoteCtrl::layOut() {
    m_icon->setGeometry(width() / 2 - IconSide / 2, IconTop, IconSide, IconSide);
    TextAnnotationCtrl::layOut();
}

void NoteCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(BackColor()));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}
