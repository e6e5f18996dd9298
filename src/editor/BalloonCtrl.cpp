#include "editor/BalloonCtrl.h"

#include <QMenu>
#include <QPainter>
#include <memory>

#include "editor/BalloonShape.h"
#include "editor/DragImage.h"
#include "editor/OverflowMarker.h"
#include "editor/RtfCtrl.h"
#include "frame/Dialogs.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"

BalloonCtrl::BalloonCtrl(QWidget* parent)
    : QWidget(parent),
      m_editor(new RtfCtrl(this)),
      m_dragArea(new DragImage(this)),
      m_grip(new DragImage(this)),
      m_overflow(new OverflowMarker(this)) {
    m_dragArea->setObjectName(QStringLiteral("ImgDragBalloon"));
    m_dragArea->setCursor(Qt::SizeAllCursor);
    m_editor->setObjectName(QStringLiteral("RtfCtrl1"));
    m_grip->setObjectName(QStringLiteral("imgHandle"));
    m_grip->setPixmap(DragImage::gripPixmap());
    m_grip->setCursor(Qt::SizeFDiagCursor);
    // The drag area lies under the text, the overflow marker over it; the grip lies over
    // everything.
    m_dragArea->lower();
    m_overflow->raise();
    m_grip->raise();

    m_editor->setBackColor(m_backColor);

    connect(m_dragArea, &DragImage::pressed, this, &BalloonCtrl::DragStarted);
    connect(m_grip, &DragImage::pressed, this, &BalloonCtrl::DragStarted);
    connect(m_dragArea, &DragImage::draggedBy, this, &BalloonCtrl::MoveBy);
    connect(m_dragArea, &DragImage::menuRequested, this, &BalloonCtrl::popupMenu);
    connect(m_grip, &DragImage::draggedBy, this, [this](int dw, int dh) {
        // A side that would fall below the minimum keeps its length.
        if (width() + dw < MinimumSide) dw = 0;
        if (height() + dh < MinimumSide) dh = 0;
        emit SizeBy(dw, dh);
    });
    connect(m_editor, &RtfCtrl::RTFChanged, this, &BalloonCtrl::rtfTextChanged);
    connect(m_overflow, &OverflowMarker::menuRequested, this, &BalloonCtrl::popupMenu);
    connect(m_editor, &RtfCtrl::overflowChanged, this, &BalloonCtrl::updateOverflow);
    layOut();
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

void BalloonCtrl::setBackColor(qint32 color) {
    m_backColor = color;
    m_editor->setBackColor(color);
    update();
}

QString BalloonCtrl::rtfText() const {
    return m_editor->rtfText();
}

void BalloonCtrl::setRtfText(const QString& rtf) {
    m_editor->setRtfText(rtf);
}

const QString& BalloonCtrl::loadedText() const {
    return m_editor->knownRtf();
}

void BalloonCtrl::setDesignMode(bool on) {
    m_designMode = on;
    m_grip->setVisible(on);
    m_dragArea->setActive(on);
    m_grip->setActive(on);
    m_editor->setDesignMode(on);
    // The window region gains or loses the grip's square.
    layOut();
}

qint32 BalloonCtrl::TextLen() const {
    return qint32(m_editor->Text().size());
}

void BalloonCtrl::Refresh() {
    update();
}

bool BalloonCtrl::textOverflows() const {
    return m_editor->overflows();
}

int BalloonCtrl::heightForText() const {
    // The text area is as high as the balloon less the arrow's band and two margins.
    return m_editor->textHeight() + m_arrowSize + 2 * m_angleSize;
}

void BalloonCtrl::updateOverflow() {
    m_overflow->setVisible(m_designMode && m_editor->overflows());
}

void BalloonCtrl::resizeEvent(QResizeEvent*) {
    layOut();
}

void BalloonCtrl::layOut() {
    const BalloonShape shape(width(), height(), m_arrowPosition, m_arrowSize, m_angleSize);
    m_outline = shape.outline();
    setMask(shape.region(m_designMode));
    m_grip->setGeometry(shape.gripSquare());
    m_dragArea->setGeometry(rect());
    // A balloon too small for its text still gets its outline; the text area is then
    // empty rather than of negative size.
    const QRect text = shape.textArea();
    m_editor->setGeometry(text);
    m_editor->DisplayFirstLine();
    // On the body's lower edge, under the middle of the text.
    m_overflow->placeAt(text.center().x(), text.y() + text.height() + m_angleSize - 1);
    updateOverflow();
}

void BalloonCtrl::paintEvent(QPaintEvent*) {
    m_outline =
        BalloonShape(width(), height(), m_arrowPosition, m_arrowSize, m_angleSize).outline();
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(m_backColor));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // From the origin through every point: the window's clipping hides the stretch from
    // the origin to the first point when the arrow does not start there.
    QPoint from(0, 0);
    for (const QPoint& to : m_outline) {
        painter.drawLine(from, to);
        from = to;
    }
}

QMenu* BalloonCtrl::buildContextMenu() {
    auto* menu = new QMenu(QStringLiteral("menu"), this);

    QMenu* positions = menu->addMenu(QStringLiteral("position de la flèche"));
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

    QMenu* sizes = menu->addMenu(QStringLiteral("Taille de flèche"));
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

    menu->addAction(QStringLiteral("Couleur..."), this, &BalloonCtrl::chooseColor)
        ->setObjectName(QStringLiteral("mnuColor"));
    QAction* fit = menu->addAction(QStringLiteral("Ajuster la taille au texte"), this,
                                   [this] { emit FitToTextRequested(heightForText()); });
    fit->setObjectName(QStringLiteral("mnuFitText"));
    fit->setEnabled(textOverflows());
    menu->addAction(QStringLiteral("Copier vers..."), this,
                    [this] {
                        emit CopyToSlide();
                        Refresh();
                    })
        ->setObjectName(QStringLiteral("mnuCopy"));
    return menu;
}

void BalloonCtrl::popupMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(buildContextMenu());
    menu->exec(globalPos);
}

void BalloonCtrl::chooseColor() {
    Trace trace;
    // Cancelled: nothing changes and nothing is reported.
    const auto color =
        Dialogs::current().askColor(OleColor::fromQColor(OleColor::toQColor(m_backColor)));
    if (!color) return;
    setBackColor(*color);
    emit ColorChanged(*color);
}
