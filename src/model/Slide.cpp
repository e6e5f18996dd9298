#include "model/Slide.h"

#include "frame/Trace.h"

Slide::Slide(Tour* tour, const QString& key) : m_key(key), m_tour(tour) {
    setMyBalloon(std::make_unique<Balloon>());
    setMyNote(std::make_unique<Note>());
}

Slide::Slide(Tour* tour, const QString& key, const Defaults& defaults, const QString& background,
             std::unique_ptr<Cursor> cursor)
    : m_key(key), m_tour(tour), m_bkImageRef(background), m_bkColor(defaults.bkColor) {
    Trace trace(key, background);
    setMyBalloon(std::make_unique<Balloon>(newBalloon(defaults)));
    setMyNote(std::make_unique<Note>(newNote(defaults)));
    m_hasCursor = cursor != nullptr;
    setMyCursor(std::move(cursor));
}

Slide::~Slide() = default;

Balloon::State Slide::newBalloon(const Defaults& defaults) {
    Balloon::State balloon;
    balloon.color = defaults.balloonColor;
    balloon.rtfText = defaults.emptyText;
    return balloon;
}

Note::State Slide::newNote(const Defaults& defaults) {
    Note::State note;
    note.color = defaults.noteColor;
    note.rtfText = defaults.emptyText;
    return note;
}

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
    if (m_balloon) m_balloon->m_owner = this;
}

void Slide::setMyNote(std::unique_ptr<Note> note) {
    m_note = std::move(note);
    if (m_note) m_note->m_owner = this;
}

void Slide::setMyCursor(std::unique_ptr<Cursor> cursor) {
    m_cursor = std::move(cursor);
    if (m_cursor) m_cursor->m_owner = this;
}

void Slide::setExtras(const SlideExtras& v) {
    if (v == m_extras) return;
    const bool background =
        v.highlights() != m_extras.highlights() || v.hiddenAreas() != m_extras.hiddenAreas();
    m_extras = v;
    emit SlideChanged(background, true);
}
