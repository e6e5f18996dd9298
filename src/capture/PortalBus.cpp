#include "capture/PortalBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

namespace Portal {

QDBusMessage methodCall(const QString& interface, const QString& method,
                        const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                       interface, method);
    call.setArguments(arguments);
    return call;
}

QDBusMessage callWithin(const QDBusConnection& bus, const QDBusMessage& call,
                        std::chrono::milliseconds timeout) {
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, int(timeout.count())));
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        // The bus reports its own time-out; this one only guards against a reply never
        // delivered at all.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(timeout + std::chrono::milliseconds(500));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!watcher.isFinished())
        return call.createErrorReply(QDBusError::NoReply, QStringLiteral("No reply in time"));
    return watcher.reply();
}

std::optional<QVariant> property(const QDBusConnection& bus, const QString& interface,
                                 const QString& name, std::chrono::milliseconds timeout) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(Service), QLatin1String(Path),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({interface, name});
    const QDBusMessage reply = callWithin(bus, get, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString handlePath(const QDBusConnection& bus, const QString& kind, const QString& token) {
    // ":1.42" becomes "1_42".
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(Path), kind, sender, token);
}

QString newToken() {
    return QStringLiteral("pelorama_%1")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

void close(const QDBusConnection& bus, const QString& path, const QString& interface) {
    if (path.isEmpty()) return;
    bus.send(QDBusMessage::createMethodCall(QLatin1String(Service), path, interface,
                                            QStringLiteral("Close")));
}

}  // namespace Portal
