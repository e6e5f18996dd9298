#include "FakePortal.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTimer>

namespace {

const QString Prefix = QStringLiteral("org.freedesktop.portal.");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

QString connectionName() {
    static int count = 0;
    return QStringLiteral("fake-portal-%1").arg(++count);
}

// "org.freedesktop.portal.ScreenCast" and "Start" make "ScreenCast.Start".
QString methodKey(const QDBusMessage& message) {
    QString interface = message.interface();
    if (interface.startsWith(Prefix)) interface.remove(0, Prefix.size());
    return interface + QLatin1Char('.') + message.member();
}

}  // namespace

FakePortal::FakePortal()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName())) {
    m_running = m_bus.isConnected() &&
                m_bus.registerVirtualObject(QLatin1String(Path), this, QDBusConnection::SubPath) &&
                m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

FakePortal::~FakePortal() {
    m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    m_bus.unregisterObject(QLatin1String(Path), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

void FakePortal::offer(const QString& interface, const QVariantMap& properties) {
    m_interfaces.insert(Prefix + interface, properties);
}

void FakePortal::setAnswer(const QString& method, const Answer& answer) {
    m_answers.insert(method, answer);
}

QList<QDBusMessage> FakePortal::calls(const QString& method) const {
    QList<QDBusMessage> found;
    for (const QDBusMessage& call : m_calls)
        if (methodKey(call) == method) found.append(call);
    return found;
}

void FakePortal::activate(const QString& sessionPath, const QString& shortcutId) {
    QDBusMessage signal =
        QDBusMessage::createSignal(QLatin1String(Path), Prefix + QStringLiteral("GlobalShortcuts"),
                                   QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << shortcutId << qulonglong(1234)
           << QVariantMap();
    m_bus.send(signal);
}

QString FakePortal::introspect(const QString&) const {
    return {};
}

bool FakePortal::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    m_calls.append(message);
    const QString method = methodKey(message);
    if (message.interface() == Properties && message.member() == QLatin1String("Get")) {
        const QString interface = message.arguments().value(0).toString();
        const QString name = message.arguments().value(1).toString();
        if (!m_interfaces.contains(interface) || !m_interfaces[interface].contains(name)) {
            m_bus.send(message.createErrorReply(QDBusError::UnknownProperty,
                                                QStringLiteral("No such property")));
            return true;
        }
        reply(message, {QVariant::fromValue(QDBusVariant(m_interfaces[interface][name]))});
        return true;
    }
    if (method == QLatin1String("Session.Close") || method == QLatin1String("Request.Close")) {
        reply(message);
        return true;
    }
    if (!m_interfaces.contains(message.interface())) {
        m_bus.send(message.createErrorReply(QDBusError::UnknownInterface,
                                            QStringLiteral("No such interface")));
        return true;
    }
    if (method == QLatin1String("ScreenCast.OpenPipeWireRemote")) {
        if (m_remoteRefused) {
            m_bus.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                         QStringLiteral("No remote")));
            return true;
        }
        int ends[2];
        if (::pipe(ends) != 0) return false;
        // The message keeps a copy of its own.
        reply(message, {QVariant::fromValue(QDBusUnixFileDescriptor(ends[0]))});
        ::close(ends[0]);
        ::close(ends[1]);
        return true;
    }
    answerRequest(message, method);
    return true;
}

void FakePortal::reply(const QDBusMessage& message, const QVariantList& arguments) {
    m_bus.send(message.createReply(arguments));
}

void FakePortal::answerRequest(const QDBusMessage& message, const QString& method) {
    const QVariantMap options =
        qdbus_cast<QVariantMap>(message.arguments().value(message.arguments().size() - 1));
    const Answer answer = m_answers.value(method);
    if (answer.kind == Answer::Kind::NoReply) return;
    if (answer.kind == Answer::Kind::Error) {
        m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                            answer.error));
        return;
    }
    const QString requestPath =
        answer.ownPath
            ? QStringLiteral("%1/request/own/%2").arg(QLatin1String(Path)).arg(++m_ownPaths)
            : handlePath(message, QStringLiteral("request"),
                         options.value(QStringLiteral("handle_token")).toString());
    reply(message, {QVariant::fromValue(QDBusObjectPath(requestPath))});
    if (answer.kind == Answer::Kind::NoResponse) return;

    QVariantMap results = answer.results;
    if (message.member() == QLatin1String("CreateSession") &&
        !results.contains(QStringLiteral("session_handle"))) {
        // Documented as a string, which it is for real portals.
        m_lastSession =
            handlePath(message, QStringLiteral("session"),
                       options.value(QStringLiteral("session_handle_token")).toString());
        results.insert(QStringLiteral("session_handle"), m_lastSession);
    }
    QDBusMessage response = QDBusMessage::createSignal(
        requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << answer.response << results;
    m_bus.send(response);
    if (answer.ownPath) {
        // The caller can listen on a path it did not foresee only once it has the reply:
        // the answer is told again until then, as a person's choice would come later.
        auto* again = new QTimer(this);
        connect(again, &QTimer::timeout, this, [this, response] { m_bus.send(response); });
        again->start(20);
    }
}

QString FakePortal::handlePath(const QDBusMessage& message, const QString& kind,
                               const QString& token) {
    QString sender = message.service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(Path), kind, sender, token);
}

bool processEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}
