#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <chrono>
#include <optional>

// The desktop portal's address on the session bus, and the calls every portal client makes:
// a method answered within a bounded time, a property, a session closed.
namespace Portal {

inline constexpr auto Service = "org.freedesktop.portal.Desktop";
inline constexpr auto Path = "/org/freedesktop/portal/desktop";
inline constexpr auto RequestInterface = "org.freedesktop.portal.Request";
inline constexpr auto SessionInterface = "org.freedesktop.portal.Session";

// How long a question that needs no person's answer may take: a portal that does not
// answer by then is taken as absent. A portal the bus starts on the first question may
// take seconds to come up on a busy machine; an absent one is told at once by the bus.
inline constexpr std::chrono::milliseconds ProbeTimeout{10000};

// A method call of `interface` on the portal's object.
QDBusMessage methodCall(const QString& interface, const QString& method,
                        const QVariantList& arguments = {});

// The reply to `call`, or an error reply when none comes within `timeout`. The event loop
// runs meanwhile (the portal may live in this process, and windows keep painting), but
// no user input is handled.
QDBusMessage callWithin(const QDBusConnection& bus, const QDBusMessage& call,
                        std::chrono::milliseconds timeout);

// The portal interface's property, or nothing when the portal or that interface is not
// there.
std::optional<QVariant> property(const QDBusConnection& bus, const QString& interface,
                                 const QString& name,
                                 std::chrono::milliseconds timeout = ProbeTimeout);

// The path where the portal puts the object of `kind` ("request" or "session") it makes
// for the handle token `token` of this connection.
QString handlePath(const QDBusConnection& bus, const QString& kind, const QString& token);

// A token of our own for a request or session handle: letters, digits and underscores.
QString newToken();

// Closes the portal's object at `path` (a request or a session, by its `interface`),
// without waiting for the answer; nothing for an empty path.
void close(const QDBusConnection& bus, const QString& path, const QString& interface);
// Ends the portal session at `sessionPath`, without waiting for the answer.
inline void closeSession(const QDBusConnection& bus, const QString& sessionPath) {
    close(bus, sessionPath, QLatin1String(SessionInterface));
}

}  // namespace Portal
