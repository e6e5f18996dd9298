#include "capture/PortalRequest.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "capture/PortalBus.h"

namespace {

// The bus's own words for a method that did not return in time.
bool isTimeout(const QDBusMessage& reply) {
    const QDBusError::ErrorType type = QDBusError(reply).type();
    return reply.type() == QDBusMessage::ErrorMessage &&
           (type == QDBusError::NoReply || type == QDBusError::Timeout ||
            type == QDBusError::TimedOut);
}

}  // namespace

PortalRequest::PortalRequest(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout) {}

PortalRequest::Reply PortalRequest::call(const QString& interface, const QString& method,
                                         const QVariantList& arguments, QVariantMap options) {
    m_answered = false;
    m_reply = Reply{};
    const QString token = Portal::newToken();
    options.insert(QStringLiteral("handle_token"), token);
    QVariantList withOptions = arguments;
    withOptions.append(options);

    // The answer may come right after the method returns: listen on the path the portal
    // will use before asking.
    m_expectedPath = Portal::handlePath(m_bus, QStringLiteral("request"), token);
    if (!m_bus.isConnected() || !listen(m_expectedPath)) {
        m_reply.outcome = Outcome::Failed;
        m_reply.error = m_bus.lastError().message();
        return m_reply;
    }

    const QDeadlineTimer deadline(m_timeout);
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(
        Portal::methodCall(interface, method, withOptions), int(m_timeout.count())));
    bool methodAnswered = false;
    QEventLoop loop;
    connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer alarm;
    alarm.setSingleShot(true);
    connect(&alarm, &QTimer::timeout, &loop, &QEventLoop::quit);

    while (!m_answered) {
        if (!methodAnswered && watcher.isFinished()) {
            methodAnswered = true;
            const QDBusMessage reply = watcher.reply();
            if (isTimeout(reply)) {
                m_reply.outcome = Outcome::TimedOut;
                break;
            }
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                m_reply.outcome = Outcome::Failed;
                m_reply.error =
                    reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
                break;
            }
            // Portals older than the handle token answer on a path of their own choosing.
            const QString returned = reply.arguments().constFirst().value<QDBusObjectPath>().path();
            if (!returned.isEmpty() && returned != m_expectedPath) {
                m_expectedPath = returned;
                listen(returned);
            }
            continue;
        }
        if (deadline.hasExpired()) {
            m_reply.outcome = Outcome::TimedOut;
            // The desktop may still show a dialog for it: take the question back.
            Portal::close(m_bus, m_expectedPath, QLatin1String(Portal::RequestInterface));
            break;
        }
        alarm.start(std::max<qint64>(1, deadline.remainingTime()));
        m_waiting = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_waiting = nullptr;
    }
    stopListening();
    return m_reply;
}

QString PortalRequest::createSession(const QString& interface) {
    const Reply created = call(interface, QStringLiteral("CreateSession"), {},
                               {{QStringLiteral("session_handle_token"), Portal::newToken()}});
    if (created.outcome != Outcome::Success) return {};
    // session_handle is documented as a string, but an object path is just as clear.
    const QVariant handle = created.results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

bool PortalRequest::listen(const QString& requestPath) {
    if (m_listened.contains(requestPath)) return true;
    const bool ok =
        m_bus.connect(QLatin1String(Portal::Service), requestPath,
                      QLatin1String(Portal::RequestInterface), QStringLiteral("Response"),
                      QStringLiteral("ua{sv}"), this, SLOT(onResponse(uint, QVariantMap)));
    if (ok) m_listened.insert(requestPath);
    return ok;
}

void PortalRequest::stopListening() {
    for (const QString& path : std::as_const(m_listened))
        m_bus.disconnect(QLatin1String(Portal::Service), path,
                         QLatin1String(Portal::RequestInterface), QStringLiteral("Response"),
                         QStringLiteral("ua{sv}"), this, SLOT(onResponse(uint, QVariantMap)));
    m_listened.clear();
}

void PortalRequest::onResponse(uint response, const QVariantMap& results) {
    if (m_answered) return;
    // Both the foreseen and the returned path are listened to; only the latter counts.
    if (calledFromDBus() && message().path() != m_expectedPath) return;
    m_answered = true;
    switch (response) {
        case 0:
            m_reply.outcome = Outcome::Success;
            m_reply.results = results;
            break;
        case 1:
            m_reply.outcome = Outcome::Cancelled;
            break;
        default:
            m_reply.outcome = Outcome::Failed;
            break;
    }
    if (m_waiting) m_waiting->quit();
}
