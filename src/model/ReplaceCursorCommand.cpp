#include "model/ReplaceCursorCommand.h"

#include "model/Slides.h"
#include "model/Tour.h"

ReplaceCursorCommand::ReplaceCursorCommand(Tour& tour, const QString& text, const QString& slideKey,
                                           std::optional<Cursor::State> cursor,
                                           std::optional<CursorImages::Released> incoming,
                                           const QString& focusKey)
    : TourCommand(tour, text),
      m_key(slideKey),
      m_focus(focusKey.isEmpty() ? slideKey : focusKey),
      m_new(std::move(cursor)),
      m_newHeld(std::move(incoming)) {}

void ReplaceCursorCommand::swap(const std::optional<Cursor::State>& to,
                                std::optional<CursorImages::Released>& toHeld,
                                std::optional<CursorImages::Released>& fromHeld,
                                const std::optional<Cursor::State>& hiddenRecord) {
    Slide& s = *tour().slides()->Item(m_key);
    CursorImages& store = *tour().CursorImages();
    const bool hadCursor = SlideImages::showsCursor(s);
    const QString oldKey = hadCursor ? s.myCursor()->cursorKey() : QString();
    if (to) store.acquire(to->key, toHeld ? toHeld->image : nullptr, toHeld ? toHeld->position : 0);
    try {
        fromHeld = hadCursor ? store.release(oldKey) : std::nullopt;
    } catch (...) {
        if (to) store.release(to->key);
        throw;
    }
    toHeld.reset();
    if (to) {
        if (!s.cursorRecord()) s.setMyCursor(std::make_unique<Cursor>());
        s.setHasCursor(true);
        s.cursorRecord()->setState(*to);
    } else {
        // Taking the record away raises nothing: hidden first, it leaves the views that
        // show the slide.
        if (hadCursor) s.cursorRecord()->setVisible(false);
        s.setHasCursor(false);
        s.setMyCursor(nullptr);
        if (hiddenRecord) s.setMyCursor(std::make_unique<Cursor>(*hiddenRecord));
    }
}

QString ReplaceCursorCommand::apply() {
    const Slide& s = *tour().slides()->Item(m_key);
    const bool shown = SlideImages::showsCursor(s);
    m_old = shown ? std::optional(s.myCursor()->state()) : std::nullopt;
    m_oldHidden = !shown && s.myCursor() ? std::optional(s.myCursor()->state()) : std::nullopt;
    swap(m_new, m_newHeld, m_oldHeld, std::nullopt);
    return m_focus;
}

QString ReplaceCursorCommand::revert() {
    swap(m_old, m_oldHeld, m_newHeld, m_oldHidden);
    return m_focus;
}
