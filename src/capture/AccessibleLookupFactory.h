#pragma once

#include <memory>

#include "capture/AccessibleLookup.h"

// The look-up this build supports best: AT-SPI when built with it, else one that never
// answers.
std::unique_ptr<AccessibleLookup> makeAccessibleLookup(QObject* parent = nullptr);
