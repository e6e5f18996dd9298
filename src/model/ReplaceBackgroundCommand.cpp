#include "model/ReplaceBackgroundCommand.h"

#include "model/Slides.h"
#include "model/Tour.h"

ReplaceBackgroundCommand::ReplaceBackgroundCommand(Tour& tour, const QString& text,
                                                   const QString& slideKey, const QString& imageKey,
                                                   std::optional<BkgdImages::Released> incoming)
    : TourCommand(tour, text), m_key(slideKey), m_new(imageKey), m_newHeld(std::move(incoming)) {}

void ReplaceBackgroundCommand::swap(const QString& to, std::optional<BkgdImages::Released>& toHeld,
                                    std::optional<BkgdImages::Released>& fromHeld) {
    Slide& s = *tour().slides()->Item(m_key);
    BkgdImages& store = *tour().Bkgds();
    const QString from = s.bkImageRef();
    if (!to.isEmpty())
        store.acquire(to, toHeld ? toHeld->image : nullptr, toHeld ? toHeld->position : 0);
    try {
        fromHeld = from.isEmpty() ? std::nullopt : store.release(from);
    } catch (...) {
        if (!to.isEmpty()) store.release(to);
        throw;
    }
    toHeld.reset();
    s.setBkImageRef(to);
}

QString ReplaceBackgroundCommand::apply() {
    m_old = tour().slides()->Item(m_key)->bkImageRef();
    swap(m_new, m_newHeld, m_oldHeld);
    return m_key;
}

QString ReplaceBackgroundCommand::revert() {
    swap(m_old, m_oldHeld, m_newHeld);
    return m_key;
}
