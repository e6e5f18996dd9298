#include "editor/Thumb.h"

#include <qdrawutil.h>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/SlideDragData.h"
#include "frame/ErrorEdge.h"
#include "frame/Trace.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/Slide.h"
#include "model/SlideMarksPainter.h"
#include "model/Tour.h"

namespace {

// Miniature coordinates round half to even, like the rest of the program's arithmetic.
// Damaged records may hold anything: keep the values well inside int before converting.
int toPixel(double v) {
    return int(std::nearbyint(std::clamp(v, -1e6, 1e6)));
}

double bounded(double v) {
    return std::clamp(v, -1e6, 1e6);
}

QColor workspaceColor(const QPalette& palette) {
    return palette.color(QPalette::Dark);
}

QColor buttonFaceColor(const QPalette& palette) {
    return palette.color(QPalette::Button);
}

struct Segment {
    QPoint from;
    QPoint to;
};

// The balloon's body and its arrow, drawn as three strokes from the tip at one corner.
struct MiniBalloon {
    QPoint bodyFrom;
    QPoint bodyTo;
    Segment black1;
    Segment black2;
    Segment colour;
};

std::optional<MiniBalloon> miniBalloon(int arrowPos, int bx, int by, int bw, int bh, int a) {
    switch (arrowPos) {
        case 0:  // tip top left
            return MiniBalloon{{bx + a, by + a},
                               {bx + bw, by + bh},
                               {{bx, by}, {bx + a + 2, by + a}},
                               {{bx, by}, {bx + a, by + a + 2}},
                               {{bx + 1, by + 1}, {bx + a + 2, by + a + 2}}};
        case 1:  // tip top right
            return MiniBalloon{{bx, by + a},
                               {bx + bw - a, by + bh},
                               {{bx + bw, by}, {bx + bw - a - 2, by + a}},
                               {{bx + bw, by}, {bx + bw - a, by + a + 2}},
                               {{bx + bw - 1, by + 1}, {bx + bw - a - 2, by + a + 2}}};
        case 2:  // tip bottom right
            return MiniBalloon{{bx, by},
                               {bx + bw - a, by + bh - a},
                               {{bx + bw, by + bh}, {bx + bw - a - 3, by + bh - a}},
                               {{bx + bw, by + bh}, {bx + bw - a, by + bh - a - 3}},
                               {{bx + bw - 1, by + bh - 1}, {bx + bw - a - 1, by + bh - a - 1}}};
        case 3:  // tip bottom left
            return MiniBalloon{{bx + a, by},
                               {bx + bw, by + bh - a},
                               {{bx, by + bh}, {bx + a + 3, by + bh - a}},
                               {{bx, by + bh}, {bx + a, by + bh - a - 3}},
                               {{bx + 1, by + bh - 1}, {bx + a + 2, by + bh - a - 2}}};
        default:
            return std::nullopt;
    }
}

void drawBox(QPainter& painter, QPoint from, QPoint to, const QColor& fill) {
    const QRect box = QRect(from, to).normalized();
    painter.fillRect(box, fill);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline of a w x h rectangle covers w + 1 pixels: keep it on the body.
    painter.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
}

// A small clock in the top right corner of the picture, for a slide shown for a fixed
// time. Drawn dark over a light halo so that it reads on any capture.
void drawClock(QPainter& painter, int pictureWidth) {
    constexpr double Radius = 5;
    const QPointF centre(pictureWidth - Radius - 2, Radius + 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const QPen& pen : {QPen(QColor(255, 255, 255, 230), 3.2), QPen(QColor(32, 32, 32), 1.2)}) {
        painter.setPen(pen);
        painter.drawEllipse(centre, Radius, Radius);
        painter.drawLine(centre, centre + QPointF(0, -Radius + 1.5));
        painter.drawLine(centre, centre + QPointF(Radius - 2, 0));
    }
    painter.restore();
}

}  // namespace

Thumb::Thumb(QWidget* parent) : QWidget(parent) {
    // The caption's small face also sets the margins, so that the number fits under the
    // picture and the cells stay compact.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(8);
    setFont(small);
    setAcceptDrops(true);
    updateMargin();
}

Thumb::~Thumb() = default;

void Thumb::setThumbSize(int width, int height) {
    m_thumbWidth = std::clamp(width, 0, MaxSide);
    m_thumbHeight = std::clamp(height, 0, MaxSide);
    m_backgroundStale = m_drawingStale = true;
    setFixedSize(CellWidth(), CellHeight());
    update();
}

void Thumb::updateMargin() {
    m_margin = QFontMetrics(font()).height();
    setFixedSize(CellWidth(), CellHeight());
}

void Thumb::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateMargin();
    QWidget::changeEvent(event);
}

Slide* Thumb::slide() const {
    return m_slide;
}

void Thumb::setSlide(Slide* s) {
    if (m_slide) disconnect(m_slide, nullptr, this, nullptr);
    m_slide = s;
    if (s) connect(s, &Slide::SlideChanged, this, &Thumb::onSlideChanged);
    m_backgroundStale = m_drawingStale = true;
    setFixedSize(CellWidth(), CellHeight());
    if (!isHidden()) prepare();
    update();
}

void Thumb::onSlideChanged(bool redrawBkgrd, bool redrawControls) {
    if (!redrawBkgrd && !redrawControls) return;
    if (redrawBkgrd) m_backgroundStale = true;
    m_drawingStale = true;
    if (!isHidden()) prepare();
    update();
}

void Thumb::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

void Thumb::setShowDropTarget(bool show) {
    if (m_showDropTarget == show) return;
    m_showDropTarget = show;
    update();
}

void Thumb::setCaption(const QString& caption) {
    if (m_caption == caption) return;
    m_caption = caption;
    update();
}

QRect Thumb::pictureBox() const {
    // Unselected, the picture box wears a sunken border of 2 pixels on each side.
    return m_selected ? QRect(m_margin, m_margin, m_thumbWidth, m_thumbHeight)
                      : QRect(m_margin, m_margin, m_thumbWidth + 4, m_thumbHeight + 4);
}

QRect Thumb::pictureArea() const {
    const QRect box = pictureBox();
    return m_selected ? box : box.adjusted(2, 2, -2, -2);
}

const QImage& Thumb::picture() {
    prepare();
    return m_drawing;
}

void Thumb::showEvent(QShowEvent* event) {
    prepare();
    QWidget::showEvent(event);
}

void Thumb::releasePicture() {
    m_background = QImage();
    m_drawing = QImage();
    m_backgroundStale = m_drawingStale = true;
}

void Thumb::prepare() {
    if (m_backgroundStale) {
        m_backgroundStale = false;
        loadBackground();
    }
    if (m_drawingStale) {
        m_drawingStale = false;
        redraw();
    }
}

void Thumb::loadBackground() {
    m_background = QImage();
    Slide* s = m_slide;
    if (!s || s->bkImageRef().isEmpty() || !s->tour() || !s->tour()->Bkgds()) return;
    Trace trace(s->key());
    // A damaged thumbnail shows as an empty cell; the log tells why.
    ErrorEdge::logOnly([&] {
        const BkgdImage& stored = s->tour()->Bkgds()->Item(s->bkImageRef());
        const CompressedImage thumbnail{stored.thumbData(), stored.ThumbCompressedSize(),
                                        stored.ThumbOriginalSize()};
        // Shown unscaled from the top left corner: whatever lies beyond the picture box
        // would never be seen, so it is not kept.
        m_background = thumbnail.toPicture().image().copy(0, 0, m_thumbWidth, m_thumbHeight);
    });
}

void Thumb::redraw() {
    m_drawing = QImage();
    if (m_thumbWidth <= 0 || m_thumbHeight <= 0) return;
    m_drawing = QImage(m_thumbWidth, m_thumbHeight, QImage::Format_RGB32);
    Slide* s = m_slide;
    if (!s) {
        m_drawing.fill(palette().color(QPalette::Window));
        return;
    }
    m_drawing.fill(OleColor::toQColor(s->bkColor()));
    const Tour* tour = s->tour();
    const bool scalable = tour && tour->SizeX() > 0 && tour->SizeY() > 0 &&
                          tour->SizeThumbX() > 0 && tour->SizeThumbY() > 0;
    if (!m_background.isNull()) {
        QPainter background(&m_drawing);
        background.drawImage(0, 0, m_background);
    }
    if (scalable)
        SlideMarksPainter::paint(m_drawing, s->extras(), double(tour->SizeThumbX()) / tour->SizeX(),
                                 double(tour->SizeThumbY()) / tour->SizeY());
    QPainter painter(&m_drawing);
    if (scalable) {
        const double sx = double(tour->SizeX()) / tour->SizeThumbX();
        const double sy = double(tour->SizeY()) / tour->SizeThumbY();

        const Note* note = s->myNote();
        if (note && note->visible()) {
            const QRectF box(QPointF(bounded(note->x() / sx), bounded(note->y() / sy)),
                             QPointF(bounded(note->x() / sx + note->noteWidth() / sx),
                                     bounded(note->y() / sy + note->noteHeight() / sy)));
            painter.fillRect(box, OleColor::toQColor(note->color()));
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }

        const Balloon* balloon = s->myBalloon();
        if (balloon && balloon->visible()) {
            const int bx = toPixel(balloon->x() / sx);
            const int by = toPixel(balloon->y() / sy);
            const int bw = toPixel(balloon->BalWidth() / sx);
            const int bh = toPixel(balloon->BalHeight() / sy);
            const int a = toPixel(balloon->ArrowSize() / sx);
            if (const auto mini = miniBalloon(balloon->ArrowPos(), bx, by, bw, bh, a)) {
                const QColor fill = OleColor::toQColor(balloon->color());
                drawBox(painter, mini->bodyFrom, mini->bodyTo, fill);
                painter.setPen(QPen(Qt::black, 1));
                painter.drawLine(mini->black1.from, mini->black1.to);
                painter.drawLine(mini->black2.from, mini->black2.to);
                painter.setPen(QPen(fill, 1));
                painter.drawLine(mini->colour.from, mini->colour.to);
            }
        }
    }

    if (s->Masked()) {
        painter.setPen(QPen(Qt::red, 3));
        painter.drawLine(0, 0, m_thumbWidth, m_thumbHeight);
        painter.drawLine(0, m_thumbHeight, m_thumbWidth, 0);
    }
    if (s->extras().displayTime()) drawClock(painter, m_thumbWidth);
}

void Thumb::paintEvent(QPaintEvent*) {
    prepare();
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(),
                     m_selected || m_showDropTarget ? workspaceColor(pal) : buttonFaceColor(pal));
    if (m_selected) {
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        qDrawWinPanel(&painter, pictureBox(), pal, true);
    }
    if (!m_drawing.isNull()) painter.drawImage(pictureArea().topLeft(), m_drawing);
    if (!m_caption.isEmpty()) {
        const QRect box = pictureBox();
        painter.setPen(pal.color(QPalette::ButtonText));
        painter.drawText(QPoint(box.left(), box.bottom() + 1 + QFontMetrics(font()).ascent()),
                         m_caption);
    }
}

bool Thumb::beginsDrag(QPoint pressPoint, QPoint pos, Qt::MouseButtons buttons) const {
    const QPoint moved = pos - pressPoint;
    return m_selected && buttons == Qt::LeftButton &&
           (std::abs(moved.x()) > DragDistance || std::abs(moved.y()) > DragDistance);
}

void Thumb::mousePressEvent(QMouseEvent* event) {
    m_pressedOnPicture = pictureBox().contains(event->position().toPoint());
    if (m_pressedOnPicture) m_pressPoint = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void Thumb::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedOnPicture &&
        beginsDrag(m_pressPoint, event->position().toPoint(), event->buttons())) {
        // The drag takes the release: this press makes no click.
        m_pressedOnPicture = false;
        emit StartDrag();
    }
    QWidget::mouseMoveEvent(event);
}

void Thumb::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressedOnPicture && event->button() == Qt::LeftButton &&
                       pictureBox().contains(event->position().toPoint());
    m_pressedOnPicture = false;
    QWidget::mouseReleaseEvent(event);
    if (click) emit Click();
}

Qt::DropAction Thumb::effectFor(const QMimeData* data, Qt::KeyboardModifiers modifiers) const {
    const std::optional<QString> key = SlideDragData::keyOf(data);
    if (!key) return Qt::IgnoreAction;
    if (m_slide && *key == m_slide->key()) return Qt::IgnoreAction;
    return modifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

Qt::DropAction Thumb::dragOver(const QMimeData* data, Qt::KeyboardModifiers modifiers, QPoint pos) {
    if (!SlideDragData::keyOf(data)) return Qt::IgnoreAction;
    if (pictureBox().contains(pos)) {
        const Qt::DropAction effect = effectFor(data, modifiers);
        if (effect != Qt::IgnoreAction) setShowDropTarget(true);
        emit AutoScroll(KeepRow);
        return effect;
    }
    setShowDropTarget(false);
    if (pos.y() < m_margin)
        emit AutoScroll(RowUp);
    else if (pos.y() > m_thumbHeight + m_margin)
        emit AutoScroll(RowDown);
    return Qt::IgnoreAction;
}

void Thumb::dragLeave() {
    setShowDropTarget(false);
}

Qt::DropAction Thumb::drop(const QMimeData* data, Qt::KeyboardModifiers modifiers, QPoint pos) {
    setShowDropTarget(false);
    if (!pictureBox().contains(pos)) return Qt::IgnoreAction;
    const Qt::DropAction effect = effectFor(data, modifiers);
    if (effect != Qt::IgnoreAction) emit SlideDropped(*SlideDragData::keyOf(data), effect);
    return effect;
}

void Thumb::dragEnterEvent(QDragEnterEvent* event) {
    // Entering over the frame must still be heard, for the scrolling at the margins.
    event->setAccepted(SlideDragData::keyOf(event->mimeData()).has_value());
}

void Thumb::dragMoveEvent(QDragMoveEvent* event) {
    const Qt::DropAction effect =
        dragOver(event->mimeData(), event->modifiers(), event->position().toPoint());
    event->setDropAction(effect);
    event->setAccepted(effect != Qt::IgnoreAction);
}

void Thumb::dragLeaveEvent(QDragLeaveEvent* event) {
    dragLeave();
    QWidget::dragLeaveEvent(event);
}

void Thumb::dropEvent(QDropEvent* event) {
    const Qt::DropAction effect =
        drop(event->mimeData(), event->modifiers(), event->position().toPoint());
    event->setDropAction(effect);
    event->setAccepted(effect != Qt::IgnoreAction);
}
