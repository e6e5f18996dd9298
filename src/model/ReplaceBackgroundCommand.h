#pragma once

#include "model/BkgdImages.h"
#include "model/TourCommand.h"

// Makes a slide show another background image, moving its reference from the old
// image (if any) to the new one.
class ReplaceBackgroundCommand final : public TourCommand {
  public:
    // `incoming` holds the new image when it is not stored yet.
    ReplaceBackgroundCommand(Tour& tour, const QString& text, const QString& slideKey,
                             const QString& imageKey,
                             std::optional<BkgdImages::Released> incoming = std::nullopt);

  protected:
    QString apply() override;
    QString revert() override;

  private:
    void swap(const QString& to, std::optional<BkgdImages::Released>& toHeld,
              std::optional<BkgdImages::Released>& fromHeld);

    QString m_key;
    QString m_new;
    QString m_old;
    std::optional<BkgdImages::Released> m_newHeld;
    std::optional<BkgdImages::Released> m_oldHeld;
};
