#pragma once

#include <QString>

// The addresses a link may open: http, https and mailto only. Anything else (file:,
// javascript:, data:, a custom scheme) could run or reveal something on the viewer's
// machine, so it is never followed nor exported.
class WebAddress {
  public:
    static constexpr int MaxLength = 2048;

    // Empty when the address is allowed; otherwise the French reason it is refused.
    static QString refusal(const QString& address);
    static bool isAllowed(const QString& address) { return refusal(address).isEmpty(); }
};
