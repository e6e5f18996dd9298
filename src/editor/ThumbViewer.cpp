#include "editor/ThumbViewer.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "editor/SlideDragData.h"
#include "editor/Thumb.h"
#include "frame/ErrorEdge.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"
#include "model/SlideEdits.h"
#include "model/Slides.h"
#include "model/Tour.h"

namespace {
constexpr qint32 ButtonFace = qint32(0x8000000F);

PeloramaError noSuchPosition() {
    return PeloramaError(ErrNo::SubscriptOutOfRange, QStringLiteral("Pelorama"),
                         QStringLiteral("L'indice n'appartient pas à la sélection"));
}
}  // namespace

ThumbViewer::ThumbViewer(QWidget* parent)
    : QWidget(parent),
      m_area(new QWidget(this)),
      m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_template(new Thumb(this)),
      m_backColor(ButtonFace) {
    m_template->hide();
    m_area->setAutoFillBackground(true);
    setBackColor(ButtonFace);
    m_scroll->setRange(0, 0);
    m_scroll->setEnabled(false);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { Refresh(true); });
}

ThumbViewer::~ThumbViewer() = default;

void ThumbViewer::setBackColor(qint32 color) {
    m_backColor = color;
    QPalette pal = m_area->palette();
    pal.setColor(QPalette::Window, OleColor::toQColor(color));
    m_area->setPalette(pal);
}

void ThumbViewer::Init(Tour* tour) {
    Trace trace;
    deleteThumbs();
    m_template->setSlide(nullptr);
    m_template->setThumbSize(tour ? tour->SizeThumbX() : Thumb::DefaultWidth,
                             tour ? tour->SizeThumbY() : Thumb::DefaultHeight);
    m_selected = 0;
    m_highlighted = nullptr;
    m_status.clear();
    ++m_generation;
    Slides* slides = tour ? tour->slides() : nullptr;
    watch(slides);
    m_initialised = slides != nullptr;
    if (!slides) {
        setUpScrollBar(1, m_template->CellHeight(), m_area->height());
        return;
    }
    m_area->setUpdatesEnabled(false);
    for (const auto& entry : *slides) AddThumb(entry.value.get(), QString(), false);
    m_area->setUpdatesEnabled(true);
    Refresh(true);
}

void ThumbViewer::watch(Slides* slides) {
    if (m_slides) disconnect(m_slides, nullptr, this, nullptr);
    m_slides = slides;
    if (!slides) return;
    connect(slides, &Slides::SlideAdded, this,
            [this](Slide* s, const QString& before) { AddThumb(s, before, true); });
    connect(slides, &Slides::SlideRemoved, this, &ThumbViewer::onSlideRemoved);
    connect(slides, &Slides::SlideMoved, this, &ThumbViewer::onSlideMoved);
    connect(slides, &Slides::SlideCopied, this, &ThumbViewer::onSlideCopied);
}

void ThumbViewer::deleteThumbs() {
    for (const auto& entry : m_status) delete entry.value->thumb;
    m_leftView.clear();
}

Thumb* ThumbViewer::createThumb() {
    auto* thumb = new Thumb(m_area);
    thumb->hide();
    thumb->setThumbSize(m_template->ThumbWidth(), m_template->ThumbHeight());
    connect(thumb, &Thumb::Click, this, [this, thumb] { onThumbClick(thumb); });
    connect(thumb, &Thumb::StartDrag, this, [this, thumb] { startDrag(thumb); });
    connect(thumb, &Thumb::AutoScroll, this,
            [this, thumb](int scrollDir) { onThumbAutoScroll(thumb, scrollDir); });
    connect(thumb, &Thumb::SlideDropped, this,
            [this, thumb](const QString& key, Qt::DropAction action) {
                onThumbDropped(thumb, key, action);
            });
    return thumb;
}

void ThumbViewer::AddThumb(Slide* s, const QString& Before, bool update) {
    Trace trace(s ? s->key() : QString(), Before, update);
    if (!s) return;
    if (!m_initialised) {
        // The whole tour comes in at once, this slide among the others.
        Init(s->tour());
        return;
    }
    if (m_status.contains(s->key())) return;
    std::unique_ptr<Thumb> thumb(createThumb());
    m_status.add(std::make_unique<ThumbStatus>(ThumbStatus{thumb.get(), false}), s->key(), Before);
    thumb.release();
    ++m_generation;
    const int p = Before.isEmpty() ? m_status.Count() : m_status.positionOf(s->key());
    if (m_selected >= p) {
        // The selected cell moved one place down: the selection follows its slide.
        ++m_selected;
    }
    m_status.item(s->key())->thumb->setSlide(s);
    if (update) Refresh(true);
}

bool ThumbViewer::refreshWanted() {
    bool doIt = false;
    emit MustRefresh(doIt);
    return doIt;
}

int ThumbViewer::columnCount() const {
    return std::max(1, m_area->width() / m_template->CellWidth());
}

void ThumbViewer::setUpScrollBar(int rows, int cellHeight, int height) {
    // The layout reads the value itself: no second layout from inside this one.
    const QSignalBlocker blocker(m_scroll);
    if (height > rows * cellHeight) {
        m_scroll->setRange(0, 0);
        m_scroll->setEnabled(false);
        return;
    }
    m_scroll->setEnabled(true);
    m_scroll->setRange(0, rows * cellHeight + cellHeight / 4 - height);
    m_scroll->setSingleStep(cellHeight);
    m_scroll->setPageStep(4 * cellHeight);
}

void ThumbViewer::Refresh(bool Scroll) {
    if (!m_initialised || !refreshWanted()) return;
    const int cw = m_template->CellWidth();
    const int ch = m_template->CellHeight();
    const int height = m_area->height();
    const int count = m_status.Count();
    const int columns = columnCount();
    // An empty strip still counts one row (truncating -1 / 1 would give none).
    const int rows = count == 0 ? 1 : (count - 1) / columns + 1;
    if (Scroll) setUpScrollBar(rows, ch, height);

    const LayoutMemory now{height,     count, columns, rows,        m_scroll->value(),
                           m_selected, cw,    ch,      m_generation};
    if (now == m_memory) return;
    m_memory = now;

    // One repaint for the whole layout.
    m_area->setUpdatesEnabled(false);
    int p = 0;
    for (const auto& entry : m_status) {
        ThumbStatus& status = *entry.value;
        ++p;
        const int top = ((p - 1) / columns) * ch - now.scroll;
        if (-ch < top && top < height) {
            status.thumb->setCaption(QLatin1Char(' ') + QString::number(p));
            status.thumb->move(((p - 1) % columns) * cw, top);
            status.thumb->show();
            status.visible = true;
        } else if (status.visible) {
            status.thumb->move(0, 0);
            status.thumb->hide();
            status.visible = false;
            keepSpare(entry.key, status);
        }
    }
    m_area->setUpdatesEnabled(true);
}

void ThumbViewer::keepSpare(const QString& key, ThumbStatus& status) {
    status.hidden = ++m_hides;
    m_leftView.emplace_back(key, status.hidden);
    while (m_leftView.size() > size_t(SparePictures)) {
        const auto [oldKey, when] = m_leftView.front();
        m_leftView.pop_front();
        // Shown again, or gone again since, it is not the oldest any more.
        const std::unique_ptr<ThumbStatus>* left = m_status.find(oldKey);
        if (left && !(*left)->visible && (*left)->hidden == when) (*left)->thumb->releasePicture();
    }
}

void ThumbViewer::EnsureThumbVisible(int n) {
    if (n == 0) return;
    Trace trace(n);
    if (!m_initialised || !refreshWanted()) return;
    const int ch = m_template->CellHeight();
    const int top = ((n - 1) / columnCount()) * ch;
    const int value = m_scroll->value();
    const int height = m_area->height();
    if (top < value)
        m_scroll->setValue(top);
    else if (top > value + height - ch)
        m_scroll->setValue(top + ch - height);
}

void ThumbViewer::setSelectedThumb(int n) {
    if (n == m_selected) return;
    Trace trace(n);
    if (n < 0 || n > count()) throw noSuchPosition();
    m_selected = n;
    highlight(n);
    Refresh(true);
}

void ThumbViewer::SelectThumbForSlide(Slide* s) {
    Trace trace(s ? s->key() : QString());
    m_selected = s ? positionOf(s) : 0;
    highlight(m_selected);
    Refresh(true);
}

void ThumbViewer::highlight(int position) {
    // Exactly one cell looks selected, the one at the selected position, whatever way
    // the selection got there.
    Thumb* thumb = thumbAt(position);
    if (m_highlighted == thumb) return;
    if (m_highlighted) m_highlighted->setSelected(false);
    m_highlighted = thumb;
    if (thumb) thumb->setSelected(true);
}

Thumb* ThumbViewer::thumbAt(int position) const {
    if (position < 1 || position > m_status.Count()) return nullptr;
    return m_status.item(position)->thumb;
}

int ThumbViewer::positionOf(const Slide* s) const {
    return s ? m_status.positionOf(s->key()) : 0;
}

int ThumbViewer::positionOfThumb(const Thumb* thumb) const {
    int p = 0;
    for (const auto& entry : m_status) {
        ++p;
        if (entry.value->thumb == thumb) return p;
    }
    return 0;
}

void ThumbViewer::onSlideRemoved(Slide* s) {
    Trace trace(s->key());
    if (!m_status.contains(s->key())) return;
    std::unique_ptr<ThumbStatus> status = m_status.remove(s->key());
    ++m_generation;
    status->thumb->hide();
    status->thumb->setSlide(nullptr);
    // The removal may come from inside one of the cell's own handlers.
    status->thumb->deleteLater();
    m_selected = 0;
    highlight(0);
    Refresh(true);
}

void ThumbViewer::onSlideMoved(Slide* s, Slide* sBefore) {
    Trace trace(s->key());
    const QString before = sBefore ? sBefore->key() : QString();
    if (!before.isEmpty()) m_status.positionOf(before, true);  // fail before taking it out
    std::unique_ptr<ThumbStatus> status = m_status.remove(s->key());
    m_status.add(std::move(status), s->key(), before);
    ++m_generation;
    m_selected = m_slides ? m_slides->SlidePos(s) : positionOf(s);
    highlight(m_selected);
    Refresh(false);
    emit Click();
}

void ThumbViewer::onSlideCopied(Slide* s, Slide* sBefore) {
    Trace trace(s->key());
    // Its cell came with SlideAdded.
    AddThumb(s, sBefore ? sBefore->key() : QString(), true);
    SelectThumbForSlide(s);
    Refresh(false);
    emit SlideCopied(s);
    emit Click();
}

void ThumbViewer::onThumbClick(Thumb* thumb) {
    Trace trace;
    setSelectedThumb(positionOfThumb(thumb));
    emit Click();
}

void ThumbViewer::onThumbAutoScroll(Thumb* thumb, int scrollDir) {
    const int p = positionOfThumb(thumb);
    if (p == 0) return;
    Trace trace(p, scrollDir);
    const int ch = m_template->CellHeight();
    const int columns = columnCount();
    const int lastRow = (m_status.Count() - 1) / columns;
    int top = ((p - 1) / columns) * ch;
    if (scrollDir == Thumb::RowDown) top += ch;
    if (scrollDir == Thumb::RowUp) top -= ch;
    const int value = m_scroll->value();
    const int height = m_area->height();
    if (top < value) {
        m_scroll->setValue(std::max(top, 0));
    } else if (value + height < top + ch) {
        const int end = (lastRow + 1) * ch;
        const int wanted = end < top + ch ? end - height : top + ch - height;
        m_scroll->setValue(std::clamp(wanted, 0, m_scroll->maximum()));
    }
}

void ThumbViewer::onThumbDropped(Thumb* thumb, const QString& key, Qt::DropAction action) {
    Trace trace(key);
    if (!m_slides) return;
    // A key from elsewhere (another tour, another program) is not in this list.
    Slide* dragged = m_slides->find(key);
    Slide* target = thumb->slide() ? m_slides->find(thumb->slide()->key()) : nullptr;
    if (!dragged || !target || dragged == target) return;
    Tour* tour = dragged->tour();
    ErrorEdge::run([&] {
        tour->run(action == Qt::CopyAction ? SlideEdits::copySlide(*tour, key, target->key())
                                           : SlideEdits::moveSlide(*tour, key, target->key()));
    });
}

void ThumbViewer::startDrag(Thumb* thumb) {
    Trace trace;
    const Slide* s = thumb->slide();
    if (!s) return;
    std::unique_ptr<QMimeData> data = SlideDragData::toMimeData(s->key());
    if (!data) return;
    auto* drag = new QDrag(thumb);
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap::fromImage(thumb->picture()));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void ThumbViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int bar = m_scroll->sizeHint().width();
    m_area->setGeometry(0, 0, std::max(0, width() - bar), height());
    m_scroll->setGeometry(std::max(0, width() - bar), 0, bar, height());
    ErrorEdge::logOnly([&] { Refresh(true); });
}

void ThumbViewer::wheelEvent(QWheelEvent* event) {
    // The wheel over the cells scrolls the strip as it would over the bar.
    QCoreApplication::sendEvent(m_scroll, event);
}
