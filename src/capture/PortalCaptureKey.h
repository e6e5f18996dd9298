#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <chrono>

#include "capture/CaptureKey.h"
#include "capture/PortalRequest.h"

// The capture key through the GlobalShortcuts portal: a session of ours in which one
// shortcut, "capture", is bound with the key as the trigger we prefer. The desktop may ask
// the person, and may bind another key: its Activated signal for our shortcut is a press.
class PortalCaptureKey final : public CaptureKey {
    Q_OBJECT
  public:
    static constexpr auto ShortcutId = "capture";

    explicit PortalCaptureKey(QDBusConnection bus = QDBusConnection::sessionBus(),
                              std::chrono::milliseconds timeout = PortalRequest::DefaultTimeout,
                              QObject* parent = nullptr);
    ~PortalCaptureKey() override;

    // Held once the portal bound the shortcut; Taken when it refused, the person
    // cancelled or the portal failed.
    Registration registerKey(const QString& keyName) override;
    void unregisterKey() override;
    bool isHeld() const override { return m_held; }

  private slots:
    void onActivated(const QDBusObjectPath& session, const QString& shortcutId,
                     qulonglong timestamp, const QVariantMap& options);

  private:
    bool bind(const QString& keyName);

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
    QString m_session;
    bool m_held = false;
};
