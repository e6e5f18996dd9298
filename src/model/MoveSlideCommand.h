#pragma once

#include "model/TourCommand.h"

// Moves a slide to stand before another (at the end when none).
class MoveSlideCommand final : public TourCommand {
  public:
    MoveSlideCommand(Tour& tour, const QString& text, const QString& key, const QString& beforeKey);

  protected:
    QString apply() override;
    QString revert() override;

  private:
    void moveBefore(const QString& beforeKey);

    QString m_key;
    QString m_before;
    QString m_oldNext;
};
