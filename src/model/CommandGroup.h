#pragma once

#include <memory>
#include <vector>

#include "model/TourCommand.h"

// Several commands done as one: in order, undone in reverse. When one fails, those
// already done are undone before the failure goes on, so the group is all or nothing.
class CommandGroup final : public TourCommand {
  public:
    CommandGroup(Tour& tour, const QString& text);

    void add(std::unique_ptr<TourCommand> command) { m_parts.push_back(std::move(command)); }
    int size() const { return int(m_parts.size()); }

  protected:
    QString apply() override;
    QString revert() override;

  private:
    std::vector<std::unique_ptr<TourCommand>> m_parts;
};
