#pragma once

#include <optional>

#include "model/Tour.h"
#include "model/TourCommand.h"

// The options dialog's OK: the tour's settings as the author confirmed them, changed or
// not (a confirmed dialog counts as an edit).
class TourOptionsCommand final : public TourCommand {
  public:
    TourOptionsCommand(Tour& tour, const QString& text, Tour::Options options);

  protected:
    QString apply() override;
    QString revert() override;

  private:
    Tour::Options m_new;
    std::optional<Tour::Options> m_old;
};
