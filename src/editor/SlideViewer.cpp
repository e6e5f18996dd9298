#include "editor/SlideViewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/BalloonCtrl.h"
#include "editor/ElapsedPlaybackClock.h"
#include "editor/NoteCtrl.h"
#include "frame/Dialogs.h"
#include "frame/MessageBoxes.h"
#include "frame/Proc.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"

SlideViewer::SlideViewer(QWidget* parent)
    : QFrame(parent),
      m_surface(new QWidget(this)),
      m_balloon(new BalloonCtrl(m_surface)),
      m_note(new NoteCtrl(m_surface)),
      m_realClock(std::make_unique<ElapsedPlaybackClock>()),
      m_clock(m_realClock.get()) {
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

    connect(m_balloon, &BalloonCtrl::MoveBy, this,
            [this](int dX, int dy) { moveControlBy(m_balloon, dX, dy); });
    connect(m_balloon, &BalloonCtrl::SizeBy, this,
            [this](int dw, int dh) { sizeControlBy(m_balloon, dw, dh); });
    connect(m_balloon, &BalloonCtrl::ArrowChanged, this, [this](qint32 ap, qint32 szArr) {
        if (!m_current) return;
        m_current->myBalloon()->setArrowPos(ap);
        m_current->myBalloon()->setArrowSize(szArr);
    });
    connect(m_balloon, &BalloonCtrl::ColorChanged, this, [this](qint32 c) {
        if (m_current) m_current->myBalloon()->setColor(c);
    });
    connect(m_balloon, &BalloonCtrl::rtfTextChanged, this, [this](const QString& sRtf) {
        if (m_current) m_current->myBalloon()->setRtfText(sRtf);
    });
    connect(m_balloon, &BalloonCtrl::CopyToSlide, this, [this] { copyAnnotation(true); });

    connect(m_note, &NoteCtrl::MoveBy, this,
            [this](int dX, int dy) { moveControlBy(m_note, dX, dy); });
    connect(m_note, &NoteCtrl::SizeBy, this,
            [this](int dw, int dh) { sizeControlBy(m_note, dw, dh); });
    connect(m_note, &NoteCtrl::ColorChanged, this, [this](qint32 c) {
        if (m_current) m_current->myNote()->setColor(c);
    });
    connect(m_note, &NoteCtrl::rtfTextChanged, this, [this](const QString& sRtf) {
        if (m_current) m_current->myNote()->setRtfText(sRtf);
    });
    connect(m_note, &NoteCtrl::CopyToSlide, this, [this] { copyAnnotation(false); });
}

SlideViewer::~SlideViewer() = default;

void SlideViewer::setTour(Tour* tour) {
    if (tour == m_tour) return;
    setCurrent(nullptr);
    m_tour = tour;
    m_background = Picture();
    m_backgroundKey.clear();
    m_cursorShown = false;
    m_guide = CursorGuide();
    m_balloon->hide();
    m_note->hide();
    m_surface->setVisible(m_tour != nullptr);
    layOut();
    Refresh();
}

void SlideViewer::setClock(PlaybackClock* clock) {
    m_clock = clock ? clock : m_realClock.get();
}

void SlideViewer::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layOut();
}

void SlideViewer::layOut() {
    if (!m_tour) return;
    const QRect area = contentsRect();
    const int sizeX = m_tour->SizeX();
    const int sizeY = m_tour->SizeY();
    // Centred where the viewer is larger, pinned to the top-left and clipped where it is
    // smaller: no scroll bars.
    const int left = area.width() > sizeX ? (area.width() - sizeX) / 2 : 0;
    const int top = area.height() > sizeY ? (area.height() - sizeY) / 2 : 0;
    m_surface->setGeometry(area.left() + left, area.top() + top, sizeX, sizeY);
}

void SlideViewer::setCurrent(Slide* s) {
    if (m_current == s) return;
    if (m_current) disconnect(m_current, &Slide::SlideChanged, this, nullptr);
    m_current = s;
    if (s) connect(s, &Slide::SlideChanged, this, &SlideViewer::onSlideChanged);
}

void SlideViewer::ShowSlide(Slide* s, bool CenterSlide) {
    Proc proc("SlideViewer.ShowSlide", s ? s->key : QString());
    if (s && s->tour() != m_tour) setTour(s->tour());
    if (CenterSlide) layOut();
    const bool wasDirty = m_tour && m_tour->dirty();
    ++m_showing;
    setCurrent(s);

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

    if (s) {
        const Balloon& balloon = *s->myBalloon();
        m_balloon->setRtfText(balloon.rtfText());
        m_balloon->setGeometry(balloon.x(), balloon.y(), balloon.BalWidth(), balloon.BalHeight());
        m_balloon->setArrowPosition(balloon.ArrowPos());
        m_balloon->setArrowSize(balloon.ArrowSize());
        m_balloon->setBackColor(balloon.color());

        const Note& note = *s->myNote();
        m_note->setRtfText(note.rtfText());
        m_note->setGeometry(note.x(), note.y(), note.noteWidth(), note.noteHeight());
        m_note->setBackColor(note.color());

        // Outside design mode playback reveals them.
        if (m_designMode) {
            m_balloon->setVisible(balloon.visible());
            m_note->setVisible(note.visible());
        }
    }

    // Loading the texts echoes them back into the slide as edits; showing is not editing.
    if (m_tour) m_tour->setDirty(wasDirty);
    --m_showing;

    bool balloonVisible = s && s->myBalloon()->visible();
    bool noteVisible = s && s->myNote()->visible();
    bool hasCursor = s && s->hasCursor();
    bool cursorVisible = m_cursorShown;
    emit SlideState(balloonVisible, noteVisible, hasCursor, cursorVisible);
}

void SlideViewer::loadBackground(const Slide& s) {
    const QString key = s.bkImageRef();
    m_background = Picture();
    m_backgroundKey = key;
    if (key.isEmpty() || !m_tour) return;
    Proc proc("SlideViewer.loadBackground", key);
    proc.step(10, [&] {
        const BkgdImage& image = m_tour->Bkgds()->Item(key);
        const CompressedImage stored{image.pictureData(), image.CompressedSize(),
                                     image.OriginalSize()};
        setBackgroundPicture(stored.toPicture());
    });
}

void SlideViewer::loadCursorPicture(const Slide& s) {
    const QString key = s.myCursor()->cursorKey();
    Proc proc("SlideViewer.loadCursorPicture", key);
    Picture picture;
    proc.step(10, [&] {
        const cursorImage* image = m_tour ? m_tour->CursorImages()->Item(key) : nullptr;
        if (!image)
            throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                                QStringLiteral("Argument ou appel de procédure incorrect"));
        const CompressedImage stored{image->pictureData(), image->CompressedSize(),
                                     image->OriginalSize()};
        picture = stored.toPicture();
    });
    setCursorPicture(picture);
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

void SlideViewer::displayCursor(Slide* s, bool reload) {
    Proc proc("SlideViewer.displayCursor", s ? s->key : QString(), reload);
    m_surface->update();
    if (!s || !s->hasCursor() || !s->myCursor()) {
        m_cursorShown = false;
        m_guide = CursorGuide();
        return;
    }
    // Execution mode always reloads: it shows a slide only once.
    if (reload || !m_designMode) loadCursorPicture(*s);
    const Cursor& cursor = *s->myCursor();
    MoveCursor(cursor.x() - cursor.xHot(), cursor.y() - cursor.yHot());
    m_cursorShown = cursor.visible();
    m_guide = m_designMode ? CursorGuide::of(*s, cursorRect()) : CursorGuide();
}

void SlideViewer::setDesignMode(bool on) {
    Proc proc(Proc::Accessor::Let, "SlideViewer.DesignMode", on);
    m_designMode = on;
    m_drag = Drag::None;
    m_balloon->setDesignMode(on);
    m_note->setDesignMode(on);
    if (on)
        ShowSlide(m_current, false);
    else
        displayCursor(m_current, false);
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

void SlideViewer::markDirty() {
    if (!m_tour) return;
    m_tour->setDirty(true);
    if (!m_showing) emit dirtied();
}

void SlideViewer::onSlideChanged(bool, bool RedrawControls) {
    Proc proc("SlideViewer.CurrentSlide_SlideChanged");
    Slide* s = m_current;
    if (s && RedrawControls) {
        // During playback the controls appear only when their turn comes.
        if (m_designMode) {
            m_balloon->setVisible(s->myBalloon()->visible());
            m_note->setVisible(s->myNote()->visible());
        }
        // A new background (a paste) must show: decode it only when the key changed.
        if (s->bkImageRef() != m_backgroundKey) loadBackground(*s);
        m_surface->update();
        displayCursor(s, true);
    }
    markDirty();
}

// Moving and resizing keep the balloon and the note on the slide.

void SlideViewer::moveControlBy(QWidget* control, int dX, int dy) {
    Proc proc("SlideViewer.MoveBy", dX, dy);
    if (!m_current || !m_tour) return;
    const QRect r = control->geometry();
    auto clamp = [](int start, int length, int delta, int limit) {
        if (start + delta < 0) return 0;
        if (start + length + delta > limit) return limit - length;
        return start + delta;
    };
    const int left = clamp(r.left(), r.width(), dX, m_tour->SizeX());
    const int top = clamp(r.top(), r.height(), dy, m_tour->SizeY());
    control->move(left, top);
    if (control == m_balloon) {
        m_current->myBalloon()->setX(left);
        m_current->myBalloon()->setY(top);
    } else {
        m_current->myNote()->setX(left);
        m_current->myNote()->setY(top);
    }
    Refresh();
}

void SlideViewer::sizeControlBy(QWidget* control, int dw, int dh) {
    Proc proc("SlideViewer.SizeBy", dw, dh);
    if (!m_current || !m_tour) return;
    proc.resumeNext([&] {
        const QRect r = control->geometry();
        const int width = r.left() + r.width() + dw > m_tour->SizeX() ? m_tour->SizeX() - r.left()
                                                                      : r.width() + dw;
        const int height = r.top() + r.height() + dh > m_tour->SizeY() ? m_tour->SizeY() - r.top()
                                                                       : r.height() + dh;
        control->resize(width, height);
        if (control == m_balloon) {
            m_current->myBalloon()->setBalWidth(width);
            m_current->myBalloon()->setBalHeight(height);
        } else {
            m_current->myNote()->setNoteWidth(width);
            m_current->myNote()->setNoteHeight(height);
        }
        Refresh();
    });
}

// Background commands.

void SlideViewer::SetBkgColorDialog() {
    Proc proc("SlideViewer.SetBkgColorDialog");
    if (!m_current) return;
    // Cancelled: nothing changes.
    if (const auto color = Dialogs::current().askColor(m_current->bkColor()))
        m_current->setBkColor(*color);
}

void SlideViewer::copyBackground() {
    Proc proc("SlideViewer.CopyBackground");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!m_background.isNull()) clipboard->setImage(m_background.image());
}

void SlideViewer::pasteBackground() {
    Proc proc("SlideViewer.PasteBackground");
    if (!m_current || !m_tour) return;
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull()) return;
    // The slide's change event shows the new background and marks the tour modified.
    if (!CaptureRecorder(*m_tour).PasteBackground(*m_current, Picture::bitmap(pasted)))
        MessageBoxes::ask(
            QStringLiteral("Copie d'image impossible : taille différente de celle du tour"),
            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

BkgdImage* SlideViewer::AddNewBackground(const Picture& picture) {
    if (!m_tour) return nullptr;
    return CaptureRecorder(*m_tour).AddNewBackground(picture);
}

// Cursor commands.

void SlideViewer::alignCursorWithPrevious() {
    Proc proc("SlideViewer.AlignWithPrevious");
    Slide* s = m_current;
    Slide* previous = s ? s->PrevSlide() : nullptr;
    if (!s || !s->myCursor() || !previous || !previous->hasCursor() || !previous->myCursor())
        return;
    s->myCursor()->setX(previous->myCursor()->x());
    s->myCursor()->setY(previous->myCursor()->y());
    displayCursor(s, true);
}

void SlideViewer::alignCursorWithNext() {
    Proc proc("SlideViewer.AlignWithNext");
    Slide* s = m_current;
    Slide* next = s ? s->nextSlide() : nullptr;
    if (!s || !s->myCursor() || !next || !next->hasCursor() || !next->myCursor()) return;
    s->myCursor()->setX(next->myCursor()->x());
    s->myCursor()->setY(next->myCursor()->y());
    displayCursor(s, true);
}

SlideCopyCommands::SliderState SlideViewer::sliderState() const {
    // The slide slider runs over the tour and stands on the shown slide.
    const int count = m_tour ? m_tour->slides()->Count() : 1;
    const int position = m_tour && m_current ? m_tour->slides()->SlidePos(m_current) : 1;
    return {1, std::max(count, 1), std::max(position, 1)};
}

void SlideViewer::copyCursorToSlide() {
    Proc proc("SlideViewer.CopyCursor");
    if (!m_current || !m_tour) return;
    SlideCopyCommands commands(*m_tour, {}, m_runDialog);
    if (commands.CopyCursor(this, m_current, sliderState())) markDirty();
    displayCursor(m_current, true);
}

void SlideViewer::copyAnnotation(bool balloon) {
    Proc proc(balloon ? "SlideViewer.Balloon1_CopyToSlide" : "SlideViewer.Note1_CopyToSlide");
    if (!m_current || !m_tour) return;
    SlideCopyCommands commands(*m_tour, {}, m_runDialog);
    const bool changed = balloon ? commands.CopyBalloon(this, m_current, sliderState())
                                 : commands.CopyNote(this, m_current, sliderState());
    if (changed) markDirty();
}

// Menus.

QMenu* SlideViewer::buildBackgroundMenu() {
    auto* menu = new QMenu(QStringLiteral("colorBkgnd"), this);
    menu->setObjectName(QStringLiteral("mnu_bar0"));
    const bool hasImage = m_current && !m_current->bkImageRef().isEmpty();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool clipboardHasBitmap = clip && clip->hasImage();

    QAction* color =
        menu->addAction(QStringLiteral("Couleur..."), this, &SlideViewer::SetBkgColorDialog);
    color->setObjectName(QStringLiteral("mnu_bkg0"));
    color->setEnabled(m_current && !hasImage);
    QAction* copy = menu->addAction(QStringLiteral("Copier l'arrière-plan"), this,
                                    &SlideViewer::copyBackground);
    copy->setObjectName(QStringLiteral("mnu_bkg1"));
    copy->setEnabled(hasImage);
    QAction* paste = menu->addAction(QStringLiteral("Coller un arrière-plan"), this,
                                     &SlideViewer::pasteBackground);
    paste->setObjectName(QStringLiteral("mnu_bkg2"));
    paste->setEnabled(m_current && clipboardHasBitmap);
    return menu;
}

QMenu* SlideViewer::buildCursorMenu() {
    auto* menu = new QMenu(QStringLiteral("cursor"), this);
    menu->setObjectName(QStringLiteral("mnu_bar1"));
    const Slide* previous = m_current ? m_current->PrevSlide() : nullptr;
    const Slide* next = m_current ? m_current->nextSlide() : nullptr;

    QAction* withPrevious = menu->addAction(QStringLiteral("Aligner avec le précédent"), this,
                                            &SlideViewer::alignCursorWithPrevious);
    withPrevious->setObjectName(QStringLiteral("mnu_cursor0"));
    withPrevious->setEnabled(previous && previous->hasCursor());
    QAction* withNext = menu->addAction(QStringLiteral("Aligner avec le suivant"), this,
                                        &SlideViewer::alignCursorWithNext);
    withNext->setObjectName(QStringLiteral("mnu_cursor1"));
    withNext->setEnabled(next && next->hasCursor());
    QAction* copyTo =
        menu->addAction(QStringLiteral("Copier vers..."), this, &SlideViewer::copyCursorToSlide);
    copyTo->setObjectName(QStringLiteral("mnu_cursor2"));
    copyTo->setEnabled(m_tour && m_tour->slides()->Count() > 1);
    return menu;
}

void SlideViewer::popup(QMenu* menu, const QPoint& globalPos) {
    std::unique_ptr<QMenu> owned(menu);
    owned->exec(globalPos);
}

// The slide surface: painting and the mouse.

bool SlideViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_surface) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint:
            paintSurface();
            return true;
        case QEvent::MouseButtonPress:
            return surfaceMousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return surfaceMouseMove(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_drag = Drag::None;
            return true;
        default:
            return false;
    }
}

void SlideViewer::paintSurface() {
    QPainter painter(m_surface);
    const qint32 color = m_current ? m_current->bkColor() : 0;
    if (m_background.isNull() || m_background.width() < m_surface->width() ||
        m_background.height() < m_surface->height())
        painter.fillRect(m_surface->rect(), OleColor::toQColor(color));
    if (!m_background.isNull()) painter.drawImage(0, 0, m_background.image());
    if (!m_designMode && !m_cursorShown) return;
    const QImage& cursorImage = m_cursorPicture.image();
    if (m_designMode) m_guide.paintDestinationImage(painter, cursorImage);
    if (m_cursorShown && !cursorImage.isNull()) painter.drawImage(m_cursorPos, cursorImage);
    if (m_designMode) m_guide.paintMarks(painter);
}

bool SlideViewer::surfaceMousePress(QMouseEvent* event) {
    if (!m_designMode || !m_current) return true;
    const QPoint at = event->position().toPoint();
    if (m_cursorShown && cursorRect().contains(at)) {
        if (event->button() == Qt::LeftButton) {
            m_drag = Drag::Cursor;
            m_pressOffset = at - cursorRect().topLeft();
        } else if (event->button() == Qt::RightButton) {
            popup(buildCursorMenu(), event->globalPosition().toPoint());
        }
        return true;
    }
    if (m_guide.destinationShown() && m_guide.destination().contains(at)) {
        if (event->button() == Qt::LeftButton) {
            m_drag = Drag::Destination;
            m_pressOffset = at - m_guide.destination().topLeft();
        }
        return true;
    }
    if (event->buttons() & Qt::RightButton)
        popup(buildBackgroundMenu(), event->globalPosition().toPoint());
    return true;
}

bool SlideViewer::surfaceMouseMove(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!m_designMode || !m_current) {
        m_surface->unsetCursor();
        return true;
    }
    if (event->buttons() != Qt::LeftButton || m_drag == Drag::None) {
        if (event->buttons() == Qt::NoButton) m_drag = Drag::None;
        if (m_cursorShown && cursorRect().contains(at))
            m_surface->setCursor(Qt::SizeAllCursor);
        else if (m_guide.destinationShown() && m_guide.destination().contains(at))
            m_surface->setCursor(Qt::UpArrowCursor);
        else
            m_surface->unsetCursor();
        return true;
    }

    // The image follows the mouse: its corner stays at the same distance from the pointer
    // as at the press.
    Slide* s = m_current;
    Cursor* cursor = s->myCursor();
    if (!cursor) return true;
    const QPoint corner = at - m_pressOffset;
    if (m_drag == Drag::Cursor) {
        Proc proc("SlideViewer.imageCursor_MouseMove");
        cursor->setX(corner.x() + cursor->xHot());
        cursor->setY(corner.y() + cursor->yHot());
        displayCursor(s, false);
    } else {
        Proc proc("SlideViewer.ImageCursorDest_MouseMove");
        Slide* next = s->nextSlide();
        if (!next || !next->myCursor()) return true;
        next->myCursor()->setX(corner.x() + cursor->xHot());
        next->myCursor()->setY(corner.y() + cursor->yHot());
        displayCursor(s, false);
        // The next slide's changes do not come back to this viewer.
        markDirty();
    }
    return true;
}

// Playback.

void SlideViewer::PlaySlide(Slide* s) {
    Proc proc("SlideViewer.PlaySlide", s ? s->key : QString());
    bool stop = false;
    ShowSlide(s, false);
    m_surface->setFocus();
    QPointer<Slide> slide(s);
    if (!slide) return;

    if (slide->myNote()->visible() && !showFor(m_note, NoteTextLen(), stop)) return;
    if (slide && slide->myBalloon()->visible() && !showFor(m_balloon, BalloonTextLen(), stop))
        return;
    if (slide && slide->hasCursor() && slide->myCursor() && slide->myCursor()->visible()) {
        AnimateCursor();
        emit PlayMore(stop);
        if (stop) return;
    }
}

bool SlideViewer::showFor(QWidget* control, qint32 textLength, bool& stop) {
    control->show();
    Refresh();
    const qint64 deadline = m_clock->now() + qint64(textLength) * PerCharacterMs + BaseDisplayMs;
    while (m_clock->now() < deadline) {
        emit PlayMore(stop);
        // A stop leaves the control on screen.
        if (stop) return false;
        m_clock->waitUntil(std::min(m_clock->now() + DisplayPollMs, deadline));
    }
    control->hide();
    Refresh();
    return true;
}

void SlideViewer::AnimateCursor() {
    Proc proc("SlideViewer.AnimateCursor");
    const Slide* s = m_current;
    if (!s || !s->hasCursor() || !s->myCursor()) return;
    // The next slide counts even when masked: the glide ends where that slide's cursor is,
    // whatever its visibility.
    const Slide* next = s->nextSlide();
    if (!next || !next->hasCursor() || !next->myCursor()) return;
    const Cursor& from = *s->myCursor();
    const Cursor& to = *next->myCursor();
    if (from.x() == to.x() && from.y() == to.y()) return;
    // This slide's image glides, so its hot spot is used at both ends.
    AnimateCursor2(from.x() - from.xHot(), from.y() - from.yHot(), to.x() - from.xHot(),
                   to.y() - from.yHot());
}

void SlideViewer::AnimateCursor2(qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    Proc proc("SlideViewer.AnimateCursor2", x1, y1, x2, y2);
    bool stop = false;
    const qint64 dx = qint64(x2) - x1;
    const qint64 dy = qint64(y2) - y1;
    // The longer axis sets the number of steps; a tie takes the vertical distance.
    const qint64 steps =
        (std::llabs(dy) < std::llabs(dx) ? std::llabs(dx) : std::llabs(dy)) / GlideStepPixels;
    for (qint64 i = 1; i <= steps; ++i) {
        MoveCursor(qint32(std::floor(x1 + double(i) * double(dx) / double(steps))),
                   qint32(std::floor(y1 + double(i) * double(dy) / double(steps))));
        m_clock->waitUntil(m_clock->now() + GlideStepMs);
        emit PlayMore(stop);
        if (stop) return;
    }
    MoveCursor(x2, y2);
}
