#pragma once

#include <optional>

#include "model/Cursor.h"
#include "model/SlideImages.h"
#include "model/TourCommand.h"

// Gives a slide another cursor (or none), moving the slide's reference from the old
// cursor image to the new one. The new reference is taken before the old one is let
// go, so an image both cursors use never leaves its store in between.
class ReplaceCursorCommand final : public TourCommand {
  public:
    // `incoming` holds the new cursor's image when it is not stored yet.
    ReplaceCursorCommand(Tour& tour, const QString& text, const QString& slideKey,
                         std::optional<Cursor::State> cursor,
                         std::optional<CursorImages::Released> incoming = std::nullopt,
                         const QString& focusKey = QString());

  protected:
    QString apply() override;
    QString revert() override;

  private:
    // Puts `to` on the slide in place of what it shows, taking the reference on `to`'s
    // image (with `toHeld` when that image is not stored) and releasing the old one into
    // `fromHeld`.
    // With no `to`, the slide keeps `hiddenRecord` when given: a record it holds without
    // showing it.
    void swap(const std::optional<Cursor::State>& to, std::optional<CursorImages::Released>& toHeld,
              std::optional<CursorImages::Released>& fromHeld,
              const std::optional<Cursor::State>& hiddenRecord);

    QString m_key;
    QString m_focus;
    std::optional<Cursor::State> m_new;
    std::optional<Cursor::State> m_old;
    // A cursor record the slide held without showing it (the file format allows it):
    // undo puts it back as it was.
    std::optional<Cursor::State> m_oldHidden;
    std::optional<CursorImages::Released> m_newHeld;
    std::optional<CursorImages::Released> m_oldHeld;
};
