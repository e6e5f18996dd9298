#include "editor/SlideViewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"
#include "editor/SlideMarksLayer.h"
#include "editor/SlideRectangle.h"
#include "editor/SlideSurfaceMouse.h"
#include "editor/SlideViewerEdits.h"
#include "editor/SlideViewerMenus.h"
#include "editor/SlideViewport.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/SlideImageWriter.h"
#include "frame/ErrorEdge.h"
#include "frame/GestionErr.h"
#include "frame/Trace.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/Tour.h"

namespace {

// A stored picture (a background or a cursor image) that cannot be read is damage in the
// tour's file: the author is told so in one line, not offered to retry. A file written
// over since it was opened keeps its own message.
template <typename StoredImage>
Picture storedPicture(const StoredImage& image) {
    try {
        return image.picture().toPicture();
    } catch (const PeloramaError& e) {
        if (e.number() == ErrNo::FileChanged) throw;
        GestionErr::instance().LogError(
            QStringLiteral("Image %1 illisible : %2").arg(image.key(), e.description()));
        throw PeloramaError(ErrNo::DamagedPicture, QStringLiteral("Pelorama"),
                            QStringLiteral("L'image de cette diapositive est endommagée dans le "
                                           "fichier du tour : elle ne peut pas être montrée."));
    }
}

}  // namespace

SlideViewer::SlideViewer(QWidget* parent)
    : QFrame(parent),
      m_surface(new QWidget(this)),
      m_balloon(new BalloonCtrl(m_surface)),
      m_note(new NoteCtrl(m_surface)),
      m_viewport(new SlideViewport(m_surface, this)),
      m_edits(std::make_unique<SlideViewerEdits>(*this)),
      m_mouse(std::make_unique<SlideSurfaceMouse>(*this, *m_edits)),
      m_menus(std::make_unique<SlideViewerMenus>(*this, *m_edits)),
      m_marks(new SlideMarksLayer(*this)) {
    // Around the slide the viewer shows the workspace colour.
    setAutoFillBackground(true);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    setPalette(workspace);

    m_surface->setObjectName(QStringLiteral("Picture1"));
    m_surface->setFocusPolicy(Qt::ClickFocus);
    m_surface->setMouseTracking(true);  // the pointer's shape follows the cursor images
    m_surface->installEventFilter(this);
    m_surface->hide();
    m_balloon->setObjectName(QStringLiteral("Balloon1"));
    m_note->setObjectName(QStringLiteral("Note1"));
    m_balloon->hide();
    m_note->hide();

    SlideViewerEdits* edits = m_edits.get();
    connect(m_balloon, &BalloonCtrl::DragStarted, edits, &SlideViewerEdits::beginGesture);
    connect(m_balloon, &BalloonCtrl::MoveBy, edits, &SlideViewerEdits::moveBalloonBy);
    connect(m_balloon, &BalloonCtrl::SizeBy, edits, &SlideViewerEdits::sizeBalloonBy);
    connect(m_balloon, &BalloonCtrl::ArrowChanged, edits, &SlideViewerEdits::setBalloonArrow);
    connect(m_balloon, &BalloonCtrl::ColorChanged, edits, &SlideViewerEdits::setBalloonColor);
    connect(m_balloon, &BalloonCtrl::CopyToSlide, edits, &SlideViewerEdits::copyBalloon);
    connect(m_balloon, &BalloonCtrl::FitToTextRequested, edits,
            &SlideViewerEdits::fitBalloonToText);
    connect(m_balloon, &BalloonCtrl::rtfTextChanged, this, [this](const QString& rtf) {
        m_edits->setBalloonText(rtf, m_balloon->editor()->editSession());
    });

    connect(m_note, &NoteCtrl::DragStarted, edits, &SlideViewerEdits::beginGesture);
    connect(m_note, &NoteCtrl::MoveBy, edits, &SlideViewerEdits::moveNoteBy);
    connect(m_note, &NoteCtrl::SizeBy, edits, &SlideViewerEdits::sizeNoteBy);
    connect(m_note, &NoteCtrl::ColorChanged, edits, &SlideViewerEdits::setNoteColor);
    connect(m_note, &NoteCtrl::CopyToSlide, edits, &SlideViewerEdits::copyNote);
    connect(m_note, &NoteCtrl::FitToTextRequested, edits, &SlideViewerEdits::fitNoteToText);
    connect(m_note, &NoteCtrl::rtfTextChanged, this, [this](const QString& rtf) {
        m_edits->setNoteText(rtf, m_note->editor()->editSession());
    });
}

SlideViewer::~SlideViewer() = default;

void SlideViewer::setTour(Tour* tour) {
    if (tour == m_tour) return;
    setCurrent(nullptr);
    if (m_tour) {
        disconnect(m_tour, nullptr, this, nullptr);
        disconnect(m_tour->slides(), nullptr, this, nullptr);
    }
    m_tour = tour;
    if (m_tour) {
        connect(m_tour, &Tour::CommandApplied, this, &SlideViewer::onCommandApplied);
        // A slide taken out of the tour is no longer shown.
        connect(m_tour->slides(), &Slides::SlideRemoved, this, [this](Slide* s) {
            if (s != m_current) return;
            setCurrent(nullptr);
            m_background = Picture();
            m_backgroundKey.clear();
            m_cursorShown = false;
            m_guide = CursorGuide();
            m_balloon->hide();
            m_note->hide();
            Refresh();
        });
    }
    m_background = Picture();
    m_backgroundKey.clear();
    m_offered = Picture();
    m_offeredKey.clear();
    m_cursorShown = false;
    m_guide = CursorGuide();
    m_balloon->hide();
    m_note->hide();
    m_surface->setVisible(m_tour != nullptr);
    if (!m_tour) m_viewport->setSlideSize(QSize());
    layOut();
    // Another document starts at its top-left corner.
    m_viewport->scrollToOrigin();
    Refresh();
}

void SlideViewer::setCopyDialogRunner(SlideCopyActions::DialogRunner run) {
    m_edits->setCopyDialogRunner(std::move(run));
}

void SlideViewer::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

void SlideViewer::layOut() {
    m_viewport->setGeometry(contentsRect());
    if (m_tour) m_viewport->setSlideSize(QSize(m_tour->SizeX(), m_tour->SizeY()));
}

void SlideViewer::setFitToWindow(bool on) {
    m_viewport->setFitToWindow(on);
}

bool SlideViewer::fitToWindow() const {
    return m_viewport->fitToWindow();
}

qreal SlideViewer::viewScale() const {
    return m_viewport->scale();
}

QRect SlideViewer::slideArea() const {
    return m_viewport->slideArea().translated(m_viewport->pos());
}

QPoint SlideViewer::keepInView(const QRect& onSlide) {
    return m_viewport->keepInView(onSlide);
}

void SlideViewer::setWorkspaceColor(const QColor& color) {
    m_viewport->setWorkspaceColor(color);
}

QColor SlideViewer::workspaceColor() const {
    return m_viewport->workspaceColor();
}

void SlideViewer::setCurrent(Slide* s) {
    if (m_current == s) return;
    if (m_current) disconnect(m_current, &Slide::SlideChanged, this, nullptr);
    m_current = s;
    if (s) connect(s, &Slide::SlideChanged, this, &SlideViewer::onSlideChanged);
}

void SlideViewer::ShowSlide(Slide* s, bool CenterSlide) {
    Trace trace(s ? s->key() : QString());
    if (s && s->tour() != m_tour) setTour(s->tour());
    if (CenterSlide) layOut();
    setCurrent(s);
    m_failure.reset();

    if (s) {
        loadBackground(*s);
    } else {
        m_background = Picture();
        m_backgroundKey.clear();
    }
    displayCursor(s, true);
    m_balloon->hide();
    m_note->hide();
    Refresh();
    showRecords(true);
    raiseSlideState();

    throwFailure();
}

void SlideViewer::showRecords(bool reloadTexts) {
    const Slide* s = m_current;
    m_marks->show(s);
    if (!s) return;
    const Balloon& balloon = *s->myBalloon();
    // A text the author is typing is already in its editor: only another text (a load,
    // an undo) is put there.
    if (reloadTexts || balloon.rtfText() != m_balloon->loadedText())
        m_balloon->setRtfText(balloon.rtfText());
    m_balloon->setSlideRect(
        QRect(balloon.x(), balloon.y(), balloon.BalWidth(), balloon.BalHeight()));
    // A new layout puts the text back at its first line: not while the author types.
    if (reloadTexts || m_balloon->ArrowPosition() != balloon.ArrowPos())
        m_balloon->setArrowPosition(balloon.ArrowPos());
    if (reloadTexts || m_balloon->ArrowSize() != balloon.ArrowSize())
        m_balloon->setArrowSize(balloon.ArrowSize());
    m_balloon->setBackColor(balloon.color());

    const Note& note = *s->myNote();
    if (reloadTexts || note.rtfText() != m_note->loadedText()) m_note->setRtfText(note.rtfText());
    m_note->setSlideRect(QRect(note.x(), note.y(), note.noteWidth(), note.noteHeight()));
    m_note->setBackColor(note.color());

    // Outside design mode playback reveals them.
    if (m_designMode) {
        m_balloon->setVisible(balloon.visible());
        m_note->setVisible(note.visible());
    }
}

void SlideViewer::raiseSlideState() {
    const Slide* s = m_current;
    bool balloonVisible = s && s->myBalloon()->visible();
    bool noteVisible = s && s->myNote()->visible();
    bool hasCursor = s && s->hasCursor();
    bool cursorVisible = m_cursorShown;
    emit SlideState(balloonVisible, noteVisible, hasCursor, cursorVisible);
}

bool SlideViewer::decode(const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (...) {
        if (!m_failure) m_failure = PeloramaError::current();
        return false;
    }
}

void SlideViewer::throwFailure() {
    if (!m_failure) return;
    const PeloramaError failure = *m_failure;
    m_failure.reset();
    throw failure;
}

void SlideViewer::offerBackground(const QString& key, const Picture& picture) {
    m_offeredKey = key;
    m_offered = picture;
}

bool SlideViewer::loadBackground(const Slide& s) {
    const QString key = s.bkImageRef();
    m_background = Picture();
    m_backgroundKey = key;
    const Picture offered = std::exchange(m_offered, Picture());
    const QString offeredKey = std::exchange(m_offeredKey, QString());
    if (key.isEmpty() || !m_tour) return true;
    if (key == offeredKey && !offered.isNull()) {
        setBackgroundPicture(offered);
        return true;
    }
    return decode([&] {
        const BkgdImage& image = m_tour->Bkgds()->Item(key);
        const Picture picture = storedPicture(image);
        // A capture of this very screen later shares this background.
        PictureTwins& twins = m_tour->pictureTwins();
        if (!twins.knows(key)) twins.remember(key, PictureTwins::hashOf(picture.image()));
        setBackgroundPicture(picture);
    });
}

bool SlideViewer::loadCursorPicture(const Slide& s) {
    const QString key = s.myCursor()->cursorKey();
    Picture picture;
    const bool loaded = decode([&] {
        const cursorImage* image = m_tour ? m_tour->CursorImages()->Item(key) : nullptr;
        if (!image)
            throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                                QStringLiteral("Argument ou appel de procédure incorrect"));
        picture = storedPicture(*image);
    });
    setCursorPicture(picture);
    return loaded;
}

void SlideViewer::setBackgroundPicture(const Picture& picture) {
    m_background = picture;
    m_surface->update();
}

void SlideViewer::setCursorPicture(const Picture& picture) {
    m_cursorPicture = picture;
    m_surface->update();
}

QRect SlideViewer::cursorRect() const {
    return QRect(m_cursorPos, m_cursorPicture.size());
}

void SlideViewer::MoveCursor(qint32 x, qint32 y) {
    m_surface->update(cursorRect());
    m_cursorPos = QPoint(x, y);
    m_surface->update(cursorRect());
}

void SlideViewer::setCursorShown(bool shown) {
    m_cursorShown = shown;
    m_surface->update(cursorRect());
}

bool SlideViewer::displayCursor(Slide* s, bool reload) {
    m_surface->update();
    if (!s || !s->hasCursor() || !s->myCursor()) {
        m_cursorShown = false;
        m_guide = CursorGuide();
        return true;
    }
    // Execution mode always reloads: it shows a slide only once.
    const bool loaded = reload || !m_designMode ? loadCursorPicture(*s) : true;
    const Cursor& cursor = *s->myCursor();
    MoveCursor(cursor.x() - cursor.xHot(), cursor.y() - cursor.yHot());
    m_cursorShown = cursor.visible();
    m_guide = m_designMode ? CursorGuide::of(*s, cursorRect()) : CursorGuide();
    return loaded;
}

void SlideViewer::setDesignMode(bool on) {
    Trace trace(on);
    m_designMode = on;
    m_mouse->cancel();
    m_balloon->setDesignMode(on);
    m_note->setDesignMode(on);
    m_marks->setDesignMode(on);
    if (on) {
        showRecords(false);
        ErrorEdge::logOnly([&] { displayCursor(m_current, false); });
        raiseSlideState();
    } else {
        displayCursor(m_current, false);
    }
    m_surface->setFocus();
}

void SlideViewer::setBorderStyle(int style) {
    m_borderStyle = style == 1 ? 1 : 0;
    setFrameStyle(m_borderStyle == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
    layOut();
}

void SlideViewer::Refresh() {
    update();
    m_surface->update();
}

qint32 SlideViewer::BalloonTextLen() const {
    return m_balloon->TextLen();
}

qint32 SlideViewer::NoteTextLen() const {
    return m_note->TextLen();
}

void SlideViewer::onSlideChanged(bool, bool RedrawControls) {
    Trace trace;
    Slide* s = m_current;
    if (!s) return;
    // The change has been made; a picture that cannot be shown is only logged here.
    ErrorEdge::logOnly([&] {
        m_failure.reset();
        // A new background (a paste) must show: decode it only when the key changed.
        if (s->bkImageRef() != m_backgroundKey) loadBackground(*s);
        if (RedrawControls) displayCursor(s, true);
        throwFailure();
    });
    showRecords(false);
    m_surface->update();
    raiseSlideState();
}

void SlideViewer::onCommandApplied() {
    // A command on a neighbour (the next slide's cursor, the order) moves the guide marks.
    if (!m_current || !m_designMode) return;
    m_guide = m_current->hasCursor() && m_current->myCursor()
                  ? CursorGuide::of(*m_current, cursorRect())
                  : CursorGuide();
    m_surface->update();
}

QRect SlideViewer::movedOnSlide(const QRect& r, int dx, int dy) const {
    if (!m_tour) return r;
    return SlideRectangle::movedWithin(r, dx, dy, QSize(m_tour->SizeX(), m_tour->SizeY()));
}

QRect SlideViewer::resizedOnSlide(const QRect& r, int dw, int dh) const {
    if (!m_tour) return r;
    return SlideRectangle::resizedWithin(r, dw, dh, QSize(m_tour->SizeX(), m_tour->SizeY()));
}

// The menus' commands.

void SlideViewer::SetBkgColorDialog() {
    m_edits->chooseBackgroundColor();
}

void SlideViewer::copyBackground() {
    Trace trace;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // What is hidden stays hidden in a copy.
    if (m_current && m_current->extras().marksBackground())
        clipboard->setImage(markedBackground());
    else if (!m_background.isNull())
        clipboard->setImage(m_background.image());
}

void SlideViewer::pasteBackground() {
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (!m_current || pasted.isNull()) return;
    m_edits->pasteBackground(Picture::bitmap(pasted));
}

void SlideViewer::alignCursorWithPrevious() {
    m_edits->alignCursorWithPrevious();
}

void SlideViewer::alignCursorWithNext() {
    m_edits->alignCursorWithNext();
}

void SlideViewer::copyCursorToSlide() {
    m_edits->copyCursor();
}

QPoint SlideViewer::visibleCentre() const {
    const Tour* tour = m_tour;
    if (!tour) return {};
    const QRect slide(0, 0, tour->SizeX(), tour->SizeY());
    const QWidget* surface = m_surface;
    if (surface->width() <= 0 || surface->height() <= 0) return slide.center();

    // The surface as clipped by every widget between it and the viewer's frame.
    QRect visible = surface->rect();
    for (const QWidget* w = surface->parentWidget(); w; w = w->parentWidget()) {
        const QRect area = w == this ? contentsRect() : w->rect();
        visible &= QRect(surface->mapFrom(w, area.topLeft()), area.size());
        if (w == this) break;
    }
    if (visible.isEmpty()) return slide.center();
    // A surface drawn at another scale than the slide converts back to slide pixels.
    const QPointF middle = QRectF(visible).center();
    const QPoint at(int(middle.x() * slide.width() / surface->width()),
                    int(middle.y() * slide.height() / surface->height()));
    return QPoint(std::clamp(at.x(), 0, slide.width() - 1),
                  std::clamp(at.y(), 0, slide.height() - 1));
}

QMenu* SlideViewer::buildBackgroundMenu() {
    return m_menus->background();
}

QMenu* SlideViewer::buildCursorMenu() {
    return m_menus->cursor();
}

// The slide surface: painting and the mouse.

bool SlideViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_surface) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint:
            paintSurface();
            return true;
        case QEvent::MouseButtonPress:
            m_mouse->press(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            m_mouse->move(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            m_mouse->release(static_cast<QMouseEvent*>(event));
            return true;
        default:
            return false;
    }
}

void SlideViewer::paintSurface() {
    QPainter painter(m_surface);
    // Only scaled in fit view.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qint32 color = m_current ? m_current->bkColor() : 0;
    if (m_current && m_current->extras().marksBackground()) {
        painter.drawImage(0, 0, markedBackground());
    } else {
        if (m_background.isNull() || m_background.width() < m_surface->width() ||
            m_background.height() < m_surface->height())
            painter.fillRect(m_surface->rect(), OleColor::toQColor(color));
        if (!m_background.isNull()) painter.drawImage(0, 0, m_background.image());
    }
    if (!m_designMode && !m_cursorShown && !m_clickRing) return;
    const QImage& cursorImage = m_cursorPicture.image();
    if (m_designMode) m_guide.paintDestinationImage(painter, cursorImage);
    if (m_cursorShown && !cursorImage.isNull()) painter.drawImage(m_cursorPos, cursorImage);
    if (m_designMode) m_guide.paintMarks(painter);
    // The video and the animated picture draw the ring with the same code.
    if (m_clickRing) PlaybackFrameRenderer::paintClickRing(painter, *m_clickRing);
}

const QImage& SlideViewer::markedBackground() {
    const SlideExtras& extras = m_current->extras();
    const qint32 color = m_current->bkColor();
    const qint64 background = m_background.isNull() ? 0 : m_background.image().cacheKey();
    const QSize size = m_surface->size();
    if (!m_marked.image.isNull() && m_marked.background == background && m_marked.color == color &&
        m_marked.size == size && m_marked.extras.highlights() == extras.highlights() &&
        m_marked.extras.hiddenAreas() == extras.hiddenAreas())
        return m_marked.image;
    m_marked = {
        SlideImageWriter::marked(m_background.image(), OleColor::toQColor(color), size, extras),
        background, color, size, extras};
    return m_marked.image;
}

void SlideViewer::setClickRing(std::optional<QPoint> at) {
    m_clickRing = at;
    m_surface->update();
}
