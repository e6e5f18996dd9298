#pragma once

#include "capture/AccessibleLookup.h"

// For desktops without accessibility: never answers.
class AccessibleLookupNull final : public AccessibleLookup {
    Q_OBJECT
  public:
    using AccessibleLookup::AccessibleLookup;

    bool available() const override { return false; }
    void pointerRested(QPoint) override {}
    std::optional<AccessibleHit> latest() const override { return std::nullopt; }
};
