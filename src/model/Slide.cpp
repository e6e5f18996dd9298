#include "model/Slide.h"

#include "frame/Trace.h"
#include "model/Tour.h"

Slide::Slide(Tour* tour, QObject* parent) : QObject(parent), m_tour(tour) {
    setMyBalloon(std::make_unique<Balloon>());
    setMyNote(std::make_unique<Note>());
    setBkImageRef(QString());
}

Slide::~Slide() = default;

void Slide::setBkImageRef(const QString& v) {
    m_bkImageRef = v;
    emit SlideChanged(true, true);
}

void Slide::setBkColor(qint32 v) {
    m_bkColor = v;
    emit SlideChanged(false, true);
}

void Slide::setMasked(bool v) {
    m_masked = v;
    emit SlideChanged(false, true);
}

void Slide::setMyBalloon(std::unique_ptr<Balloon> balloon) {
    m_balloon = std::move(balloon);
    if (!m_balloon) return;
    Balloon* b = m_balloon.get();
    connect(b, &Balloon::VisibilityChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::PositionChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::SizeChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::ColorChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::ArrowPosChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::ArrowSizeChanged, this, &Slide::controlsChanged);
    connect(b, &Balloon::RTFTextChanged, this, &Slide::textChanged);
}

void Slide::setMyNote(std::unique_ptr<Note> note) {
    m_note = std::move(note);
    if (!m_note) return;
    Note* n = m_note.get();
    connect(n, &Note::VisibilityChanged, this, &Slide::controlsChanged);
    connect(n, &Note::PositionChanged, this, &Slide::controlsChanged);
    connect(n, &Note::SizeChanged, this, &Slide::controlsChanged);
    connect(n, &Note::ColorChanged, this, &Slide::controlsChanged);
    connect(n, &Note::RTFTextChanged, this, &Slide::textChanged);
}

void Slide::setMyCursor(std::unique_ptr<Cursor> cursor) {
    m_cursor = std::move(cursor);
    if (!m_cursor) return;
    connect(m_cursor.get(), &Cursor::VisibilityChanged, this, &Slide::controlsChanged);
    connect(m_cursor.get(), &Cursor::PositionChanged, this, &Slide::controlsChanged);
}

void Slide::Init() {
    Trace trace;
    setMyBalloon(std::make_unique<Balloon>());
    m_balloon->setColor(m_tour->BalloonColor());
    m_balloon->setRtfText(m_tour->rtfDefEmptyText);
    setMyNote(std::make_unique<Note>());
    m_note->setColor(m_tour->NoteColor());
    m_note->setRtfText(m_tour->rtfDefEmptyText);
    setMyCursor(nullptr);
    setBkImageRef(QString());
    setBkColor(m_tour->bkColor());
}

void Slide::CreateFromCapture(const QString& picSnapShotKey, std::unique_ptr<Cursor> picCursor) {
    Trace trace(picSnapShotKey);
    m_hasCursor = picCursor != nullptr;
    setMyCursor(std::move(picCursor));
    setBkImageRef(picSnapShotKey);
}
