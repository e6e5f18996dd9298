#include "capture/PortalCaptureKey.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <optional>

#include "capture/PortalBus.h"

namespace {

const QString GlobalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One shortcut as BindShortcuts takes it: its id and its properties.
struct Shortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& out, const Shortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Shortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

// The ids among the shortcuts the portal says it bound; nothing when it does not say.
std::optional<QStringList> boundIds(const QVariantMap& results) {
    const QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    if (!shortcuts.canConvert<QDBusArgument>()) return std::nullopt;
    const auto argument = shortcuts.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(sa{sv})")) return std::nullopt;
    QStringList ids;
    argument.beginArray();
    while (!argument.atEnd()) {
        Shortcut shortcut;
        argument >> shortcut;
        ids.append(shortcut.id);
    }
    argument.endArray();
    return ids;
}

}  // namespace

Q_DECLARE_METATYPE(Shortcut)

PortalCaptureKey::PortalCaptureKey(QDBusConnection bus, std::chrono::milliseconds timeout,
                                   QObject* parent)
    : CaptureKey(parent), m_bus(std::move(bus)), m_timeout(timeout) {
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
}

PortalCaptureKey::~PortalCaptureKey() {
    unregisterKey();
}

CaptureKey::Registration PortalCaptureKey::registerKey(const QString& keyName) {
    unregisterKey();
    if (keyName.trimmed().isEmpty()) return Registration::Unknown;
    m_session = PortalRequest(m_bus, m_timeout).createSession(GlobalShortcuts);
    if (m_session.isEmpty()) return Registration::Taken;
    // Listened to before binding: the person may press the key as soon as it is bound.
    m_bus.connect(QLatin1String(Portal::Service), QLatin1String(Portal::Path), GlobalShortcuts,
                  QStringLiteral("Activated"), QStringLiteral("osta{sv}"), this,
                  SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    if (!bind(keyName)) {
        unregisterKey();
        return Registration::Taken;
    }
    m_held = true;
    return Registration::Held;
}

void PortalCaptureKey::unregisterKey() {
    m_held = false;
    if (m_session.isEmpty()) return;
    m_bus.disconnect(QLatin1String(Portal::Service), QLatin1String(Portal::Path), GlobalShortcuts,
                     QStringLiteral("Activated"), QStringLiteral("osta{sv}"), this,
                     SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    Portal::closeSession(m_bus, m_session);
    m_session.clear();
}

bool PortalCaptureKey::bind(const QString& keyName) {
    const QList<Shortcut> shortcuts{
        {QLatin1String(ShortcutId),
         {{QStringLiteral("description"), QStringLiteral("Capturer l'écran")},
          {QStringLiteral("preferred_trigger"), keyName}}}};
    PortalRequest request(m_bus, m_timeout);
    const PortalRequest::Reply reply =
        request.call(GlobalShortcuts, QStringLiteral("BindShortcuts"),
                     {QVariant::fromValue(QDBusObjectPath(m_session)),
                      QVariant::fromValue(shortcuts), QString()});
    if (reply.outcome != PortalRequest::Outcome::Success) return false;
    // A portal that lists what it bound may have left ours out.
    const std::optional<QStringList> bound = boundIds(reply.results);
    return !bound || bound->contains(QLatin1String(ShortcutId));
}

void PortalCaptureKey::onActivated(const QDBusObjectPath& session, const QString& shortcutId,
                                   qulonglong, const QVariantMap&) {
    if (m_held && session.path() == m_session && shortcutId == QLatin1String(ShortcutId))
        emit pressed();
}
