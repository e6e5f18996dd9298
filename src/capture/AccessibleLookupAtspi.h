#pragma once

#include <memory>

#include "capture/AccessibleLookup.h"

// The look-up through AT-SPI, on a thread of its own: the desktop's applications answer
// over D-Bus, and a slow or stuck one must never stall the caller. Everything they send
// back is bounded: the length of a name, the depth of the walk down to the deepest object,
// the number of windows looked at, the time of each call and of the whole look-up.
class AccessibleLookupAtspi final : public AccessibleLookup {
    Q_OBJECT
  public:
    struct Limits {
        std::chrono::milliseconds callTimeout{500};
        std::chrono::milliseconds lookupTimeout{2000};
        int maxDepth = 32;
        int maxChildren = 256;  // applications on the desktop, windows in an application
        int maxNameBytes = 1024;
    };

    explicit AccessibleLookupAtspi(QObject* parent = nullptr);
    AccessibleLookupAtspi(const Limits& limits, QObject* parent);
    // Waits at most a call's time: a look-up stuck longer finishes on its own.
    ~AccessibleLookupAtspi() override;

    bool available() const override;
    void pointerRested(QPoint screenPoint) override;
    std::optional<AccessibleHit> latest() const override;

    struct Shared;

  private:
    std::shared_ptr<Shared> m_shared;
};
