#pragma once

#include "capture/PointerReader.h"

// A pointer that stays where it is told.
class NullPointerReader final : public PointerReader {
  public:
    void setState(const PointerState& state) { m_state = state; }
    PointerState read() override { return m_state; }

  private:
    PointerState m_state;
};
