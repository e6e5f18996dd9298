#include "editor/NoteCtrl.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "editor/DragImage.h"
#include "editor/OverflowMarker.h"
#include "editor/RtfCtrl.h"
#include "frame/Dialogs.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"

namespace {

constexpr int GripSide = 9;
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
    : QWidget(parent),
      m_editor(new RtfCtrl(this)),
      m_icon(new QLabel(this)),
      m_dragArea(new DragImage(this)),
      m_grip(new DragImage(this)),
      m_overflow(new OverflowMarker(this)) {
    m_dragArea->setObjectName(QStringLiteral("ImgDragNote"));
    m_dragArea->setCursor(Qt::SizeAllCursor);
    m_icon->setObjectName(QStringLiteral("imgIcone"));
    m_icon->setPixmap(noteIcon());
    m_icon->setCursor(Qt::SizeAllCursor);
    m_editor->setObjectName(QStringLiteral("RtfCtrl1"));
    m_grip->setObjectName(QStringLiteral("imgHandle"));
    m_grip->setPixmap(DragImage::gripPixmap());
    m_grip->setCursor(Qt::SizeFDiagCursor);
    // The drag area lies over the icon, under the text; the overflow marker lies over the
    // text and the grip over everything.
    m_icon->lower();
    m_editor->raise();
    m_overflow->raise();
    m_grip->raise();

    setBackColor(OleColor::WindowBackground);

    connect(m_dragArea, &DragImage::pressed, this, &NoteCtrl::DragStarted);
    connect(m_grip, &DragImage::pressed, this, &NoteCtrl::DragStarted);
    connect(m_dragArea, &DragImage::draggedBy, this, &NoteCtrl::MoveBy);
    connect(m_dragArea, &DragImage::menuRequested, this, &NoteCtrl::popupMenu);
    connect(m_grip, &DragImage::draggedBy, this, [this](int dw, int dh) {
        // A side that would fall below the minimum keeps its length.
        if (width() + dw < MinimumSide) dw = 0;
        if (height() + dh < MinimumSide) dh = 0;
        emit SizeBy(dw, dh);
    });
    connect(m_editor, &RtfCtrl::RTFChanged, this, &NoteCtrl::rtfTextChanged);
    connect(m_overflow, &OverflowMarker::menuRequested, this, &NoteCtrl::popupMenu);
    connect(m_editor, &RtfCtrl::overflowChanged, this, &NoteCtrl::updateOverflow);
}

qint32 NoteCtrl::BackColor() const {
    return m_editor->BackColor();
}

void NoteCtrl::setBackColor(qint32 color) {
    m_editor->setBackColor(color);
    update();
}

QString NoteCtrl::rtfText() const {
    return m_editor->rtfText();
}

void NoteCtrl::setRtfText(const QString& rtf) {
    m_editor->setRtfText(rtf);
}

const QString& NoteCtrl::loadedText() const {
    return m_editor->knownRtf();
}

void NoteCtrl::setDesignMode(bool on) {
    m_designMode = on;
    m_grip->setVisible(on);
    m_dragArea->setActive(on);
    m_grip->setActive(on);
    m_editor->setDesignMode(on);
    updateOverflow();
}

qint32 NoteCtrl::TextLen() const {
    return qint32(m_editor->Text().size());
}

void NoteCtrl::Refresh() {
    update();
}

bool NoteCtrl::textOverflows() const {
    return m_editor->overflows();
}

int NoteCtrl::heightForText() const {
    // The text area reaches down to nine tenths of the note: the smallest height whose
    // nine tenths, rounded down, hold the icon and the text.
    const int needed = IconTop + IconSide + m_editor->textHeight();
    return (needed * 10 + 8) / 9;
}

void NoteCtrl::updateOverflow() {
    m_overflow->setVisible(m_designMode && m_editor->overflows());
}

void NoteCtrl::resizeEvent(QResizeEvent*) {
    layOut();
}

void NoteCtrl::layOut() {
    const int w = width();
    const int h = height();
    m_grip->setGeometry(w - GripSide, h - GripSide, GripSide, GripSide);
    m_icon->setGeometry(w / 2 - IconSide / 2, IconTop, IconSide, IconSide);
    m_dragArea->setGeometry(0, 0, w, h);
    // The text fills the note below the icon down to nine tenths of its height; the
    // bottom tenth keeps the grip. A note too small for it gets an empty text area.
    const int textTop = IconTop + IconSide;
    m_editor->setGeometry(TextLeft, textTop, std::max(0, w - TextWidthMargin),
                          std::max(0, h * 9 / 10 - textTop));
    m_editor->DisplayFirstLine();
    // On the lower edge, inside the frame.
    m_overflow->placeAt(w / 2, h - 1);
    updateOverflow();
}

void NoteCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(BackColor()));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

QMenu* NoteCtrl::buildContextMenu() {
    auto* menu = new QMenu(QStringLiteral("menu"), this);
    menu->addAction(QStringLiteral("Couleur..."), this, &NoteCtrl::chooseColor)
        ->setObjectName(QStringLiteral("mnuColor"));
    QAction* fit = menu->addAction(QStringLiteral("Ajuster la taille au texte"), this,
                                   [this] { emit FitToTextRequested(heightForText()); });
    fit->setObjectName(QStringLiteral("mnuFitText"));
    fit->setEnabled(textOverflows());
    menu->addAction(QStringLiteral("Copier vers ..."), this,
                    [this] {
                        emit CopyToSlide();
                        Refresh();
                    })
        ->setObjectName(QStringLiteral("mnuCopy"));
    return menu;
}

void NoteCtrl::popupMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(buildContextMenu());
    menu->exec(globalPos);
}

void NoteCtrl::chooseColor() {
    Trace trace;
    // Cancelled: nothing changes and nothing is reported.
    const auto color =
        Dialogs::current().askColor(OleColor::fromQColor(OleColor::toQColor(BackColor())));
    if (!color) return;
    setBackColor(*color);
    emit ColorChanged(*color);
}
