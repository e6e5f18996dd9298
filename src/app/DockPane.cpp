#include "app/DockPane.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/DockPaneGrip.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"

namespace {

constexpr int ArrowSide = 7;
constexpr int ArrowButtonSide = 13;
// Collapsed panes keep one pixel of border on each side of the button.
constexpr int CollapsedExtra = 2;
constexpr double DefaultCaptionPoints = 8.0;

QString refusalText(qint32 number) {
    switch (number) {
        case ErrNo::InvalidPropertyValue:
            return QStringLiteral("Valeur de propriété non valide");
        case ErrNo::CannotSetAtRunTime:
            return QStringLiteral("Set non géré au moment de l'exécution");
        default:
            return QStringLiteral("Set non autorisé");
    }
}

[[noreturn]] void refuse(qint32 number) {
    throw PeloramaError(number, QStringLiteral("DockPane"), refusalText(number));
}

// Two black chevrons side by side, drawn pointing left and turned for the other ways.
QPixmap arrowPixmap(DockPane::Arrow arrow) {
    QImage left(ArrowSide, ArrowSide, QImage::Format_ARGB32);
    left.fill(Qt::transparent);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < ArrowSide; ++y) {
        const int x = std::abs(y - ArrowSide / 2);
        left.setPixel(x, y, black);
        left.setPixel(x + 3, y, black);
    }
    switch (arrow) {
        case DockPane::Arrow::Left:
            return QPixmap::fromImage(left);
        case DockPane::Arrow::Right:
            return QPixmap::fromImage(left.mirrored(true, false));
        case DockPane::Arrow::Up:
            return QPixmap::fromImage(left.transformed(QTransform(0, 1, 1, 0, 0, 0)));
        case DockPane::Arrow::Down:
            return QPixmap::fromImage(
                left.transformed(QTransform(0, 1, 1, 0, 0, 0)).mirrored(false, true));
    }
    return {};
}

DockPane::Arrow openArrow(DockPane::Align side) {
    switch (side) {
        case DockPane::Align::Left:
            return DockPane::Arrow::Left;
        case DockPane::Align::Right:
            return DockPane::Arrow::Right;
        case DockPane::Align::Top:
            return DockPane::Arrow::Up;
        case DockPane::Align::Bottom:
            break;
    }
    return DockPane::Arrow::Down;
}

}  // namespace

DockPane::DockPane(QWidget* parent) : QWidget(parent) {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = shownOn ? shownOn->size() : QSize(4096, 4096);
    m_parkOffset = QPoint(screenSize.width(), screenSize.height());

    m_captionFont = QFont(QStringLiteral("MS Sans Serif"));
    m_captionFont.setPointSizeF(DefaultCaptionPoints);

    // Creation order is the stacking order: the caption covers the decorative grip and the
    // button covers both.
    m_verticalGrip = new DockPaneGrip(Qt::Vertical, this);
    m_verticalGrip->setObjectName(QStringLiteral("Image_VdblLine"));
    m_horizontalGrip = new DockPaneGrip(Qt::Horizontal, this);
    m_horizontalGrip->setObjectName(QStringLiteral("Image_HdblLine"));
    for (DockPaneGrip* grip : {m_verticalGrip, m_horizontalGrip}) {
        connect(grip, &DockPaneGrip::dragStarted, this, &DockPane::startDrag);
        connect(grip, &DockPaneGrip::draggedBy, this, &DockPane::dragBy);
        connect(grip, &DockPaneGrip::doubleClicked, this, &DockPane::toggle);
    }

    m_captionLabel = new QLabel(this);
    m_captionLabel->setObjectName(QStringLiteral("LabelCaption"));
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setAutoFillBackground(true);
    m_captionLabel->setFont(m_captionFont);
    m_captionLabel->adjustSize();
    m_captionLabel->hide();
    m_captionLabel->installEventFilter(this);

    m_arrowButton = new QToolButton(this);
    m_arrowButton->setObjectName(QStringLiteral("ToolbarDblArrow"));
    m_arrowButton->setAutoRaise(true);
    m_arrowButton->setFocusPolicy(Qt::NoFocus);
    m_arrowButton->setIconSize(QSize(ArrowSide, ArrowSide));
    m_arrowButton->setFixedSize(ArrowButtonSide, ArrowButtonSide);
    connect(m_arrowButton, &QToolButton::clicked, this, &DockPane::toggle);

    updateGrips();
    setArrow(openArrow(m_dockSide));
}

void DockPane::setMinSize(int size) {
    Trace trace(size);
    if (size < 0 || size > m_maxSize) refuse(ErrNo::InvalidPropertyValue);
    m_minSize = size;
}

void DockPane::setMaxSize(int size) {
    Trace trace(size);
    if (size < m_minSize) refuse(ErrNo::InvalidPropertyValue);
    m_maxSize = size;
}

void DockPane::setDockSide(Align side) {
    Trace trace(static_cast<int>(side));
    if (int(side) < int(Align::Left) || int(side) > int(Align::Bottom))
        refuse(ErrNo::InvalidPropertyValue);
    m_dockSide = side;
    updateGrips();
    layOut();
}

void DockPane::setBorder(bool on) {
    m_border = on;
    placeCaption();
    update();
}

void DockPane::setCanResize(bool on) {
    m_canResize = on;
    updateGrips();
}

void DockPane::setClosed(bool closed) {
    Trace trace(closed);
    refuse(m_inFormDesigner ? ErrNo::CannotSetAtDesignTime : ErrNo::CannotSetAtRunTime);
}

void DockPane::setCaption(const QString& caption) {
    m_captionText = caption;
    m_captionLabel->setText(caption);
    m_captionLabel->adjustSize();
    placeCaption();
    update();
}

void DockPane::setCaptionFont(const QFont& font) {
    m_captionFont.setFamily(font.family());
    // A font without a point size (sized in pixels) keeps the caption's size.
    if (font.pointSizeF() > 0)
        m_captionFont.setPointSizeF(std::round(font.pointSizeF() * 10000.0) / 10000.0);
    m_captionFont.setBold(font.bold());
    m_captionFont.setItalic(font.italic());
    m_captionLabel->setFont(m_captionFont);
    m_captionLabel->adjustSize();
    placeCaption();
    update();
}

void DockPane::setExposedSize(int size) {
    Trace trace(size);
    if (m_inFormDesigner) refuse(ErrNo::CannotSetAtDesignTime);
    m_exposedSize = size;
}

void DockPane::ClosePane() {
    if (m_closed) return;
    Trace trace;
    emit Collapse();
    m_closed = true;
    m_verticalGrip->hide();
    m_horizontalGrip->hide();
    placeCaption();
    m_arrowButton->raise();

    const int b = BorderOffset;
    const int buttonWidth = m_arrowButton->width();
    const int buttonHeight = m_arrowButton->height();
    QSize collapsed = size();
    m_exposedSize = dockedSize();
    switch (m_dockSide) {
        case Align::Left:
        case Align::Right:
            collapsed.setWidth(buttonWidth + CollapsedExtra);
            m_arrowButton->move(b, b);
            setArrow(m_dockSide == Align::Left ? Arrow::Right : Arrow::Left);
            break;
        case Align::Top:
        case Align::Bottom:
            collapsed.setHeight(std::max(buttonHeight, m_captionLabel->height()) + CollapsedExtra);
            m_arrowButton->move(
                collapsed.width() - buttonWidth - b,
                m_dockSide == Align::Top ? b : collapsed.height() - buttonHeight - b);
            setArrow(m_dockSide == Align::Top ? Arrow::Down : Arrow::Up);
            break;
    }
    applySize(collapsed);
    parkChildren();
}

void DockPane::OpenPane() {
    if (!m_closed) return;
    Trace trace;
    emit Expand();
    unparkChildren();
    m_closed = false;
    placeCaption();
    m_verticalGrip->show();
    m_horizontalGrip->show();

    const int restored = std::max(m_exposedSize, 0);
    applySize(isSideways() ? QSize(restored, height()) : QSize(width(), restored));
    // Already done by the layout when the pane is shown; a hidden pane lays out later.
    placeOpenParts();
}

void DockPane::Refresh() {
    placeCaption();
    update();
}

void DockPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limits widen to take in whatever size the window gives the pane. Only real
    // resizes count: a layout asked for while the pane still has its first, arbitrary
    // size must not move limits its owner has just set.
    if (!m_closed) {
        const int s = dockedSize();
        if (s > m_maxSize)
            m_maxSize = s;
        else if (s < m_minSize)
            m_minSize = s;
    }
    layOut();
}

void DockPane::paintEvent(QPaintEvent*) {
    if (!m_border) return;
    // Raised look: light top and left lines, dark right and bottom ones.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w, h - 1);
}

void DockPane::mouseDoubleClickEvent(QMouseEvent* event) {
    // The surface only expands: an open pane is not collapsed by a stray double click.
    if (m_closed && event->button() == Qt::LeftButton)
        OpenPane();
    else
        QWidget::mouseDoubleClickEvent(event);
}

bool DockPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_captionLabel && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

DockPaneGrip* DockPane::innerGrip() const {
    return isSideways() ? m_verticalGrip : m_horizontalGrip;
}

int DockPane::dockedSize() const {
    return isSideways() ? width() : height();
}

void DockPane::layOut() {
    const int b = BorderOffset;
    if (!m_closed) {
        placeOpenParts();
    } else if (m_dockSide == Align::Top) {
        m_arrowButton->move(width() - m_arrowButton->width() - b, b);
    } else if (m_dockSide == Align::Bottom) {
        m_arrowButton->move(width() - m_arrowButton->width() - b,
                            height() - m_arrowButton->height() - b);
    }
    placeCaption();
    update();
    emit Resize();
}

void DockPane::placeOpenParts() {
    setArrow(openArrow(m_dockSide));
    const int w = width();
    const int h = height();
    const int g = GripMargin;
    const int b = BorderOffset;
    const int gripWidth = m_verticalGrip->width();
    const int gripHeight = m_horizontalGrip->height();
    const int buttonWidth = m_arrowButton->width();
    const int buttonHeight = m_arrowButton->height();
    const int gripLength = std::max(h - 2 * g, 0);
    const int gripSpan = std::max(w - 2 * g, 0);

    // The grip of the inner edge sits on that edge; the other one marks the caption band.
    const int verticalLeft = m_dockSide == Align::Right ? g : w - gripWidth - g;
    m_verticalGrip->setGeometry(verticalLeft, g, gripWidth, gripLength);
    const int horizontalTop = m_dockSide == Align::Top ? h - g - gripHeight : g;
    m_horizontalGrip->setGeometry(g, horizontalTop, gripSpan, gripHeight);

    switch (m_dockSide) {
        case Align::Left:
            m_arrowButton->move(w - b - buttonWidth, b);
            break;
        case Align::Right:
            m_arrowButton->move(b, b);
            break;
        case Align::Top:
            m_arrowButton->move(w - buttonWidth - b, h - b - buttonHeight);
            break;
        case Align::Bottom:
            m_arrowButton->move(w - buttonWidth - b, b);
            break;
    }
}

void DockPane::placeCaption() {
    // A collapsed left or right pane is too narrow for its caption; an empty caption is
    // never shown.
    const bool shown = !m_captionText.isEmpty() && (!isSideways() || !m_closed);
    m_captionLabel->setVisible(shown);
    if (!shown) return;
    const int b = m_border ? BorderOffset : 0;
    int left = CaptionIndent;
    int top = b;
    if (m_dockSide == Align::Right) left += m_arrowButton->width();
    if (m_dockSide == Align::Top && !m_closed) top = height() - m_captionLabel->height() - b;
    m_captionLabel->move(left, top);
}

void DockPane::updateGrips() {
    // Only the inner edge can be dragged, and only when the pane may be resized.
    DockPaneGrip* inner = innerGrip();
    inner->setEnabled(m_canResize);
    (inner == m_verticalGrip ? m_horizontalGrip : m_verticalGrip)->setEnabled(false);
}

void DockPane::setArrow(Arrow arrow) {
    if (arrow == m_arrow && !m_arrowButton->icon().isNull()) return;
    m_arrow = arrow;
    m_arrowButton->setIcon(QIcon(arrowPixmap(arrow)));
}

void DockPane::applySize(const QSize& newSize) {
    const QSize before = size();
    resize(newSize);
    // No resize event comes when nothing changed, yet the caller expects a layout.
    if (size() == before) layOut();
}

void DockPane::toggle() {
    if (m_closed)
        OpenPane();
    else
        ClosePane();
}

void DockPane::startDrag() {
    m_dragStartSize = dockedSize();
}

void DockPane::dragBy(int travel) {
    if (m_closed) return;
    // The inner edge follows the pointer: away from the docked edge grows the pane.
    const bool growsWithTravel = m_dockSide == Align::Left || m_dockSide == Align::Top;
    const int wanted =
        std::clamp(m_dragStartSize + (growsWithTravel ? travel : -travel), m_minSize, m_maxSize);
    if (wanted == dockedSize()) return;
    applySize(isSideways() ? QSize(wanted, height()) : QSize(width(), wanted));
}

void DockPane::parkChildren() {
    m_parked.clear();
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (isOwnPart(child) || child->isWindow()) continue;
        child->move(child->pos() + m_parkOffset);
        m_parked.append({child, child->pos()});
    }
}

void DockPane::unparkChildren() {
    for (const ParkedChild& parked : std::as_const(m_parked)) {
        // A child deleted, taken away or placed anew while parked is left alone.
        QWidget* child = parked.widget.data();
        if (child && child->parentWidget() == this && child->pos() == parked.parkedAt)
            child->move(parked.parkedAt - m_parkOffset);
    }
    m_parked.clear();
}

bool DockPane::isOwnPart(const QWidget* widget) const {
    return widget == m_arrowButton || widget == m_captionLabel || widget == m_verticalGrip ||
           widget == m_horizontalGrip;
}
