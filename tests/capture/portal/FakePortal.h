#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// A desktop portal of the test's own making, on a connection of its own to the test's
// private bus: it owns org.freedesktop.portal.Desktop, offers the interfaces it is told
// to, and answers each request method as scripted, through a Request object's Response
// signal as a real portal does. Every call it receives is kept for the test to look at.
class FakePortal : public QDBusVirtualObject {
    Q_OBJECT
  public:
    static constexpr auto Path = "/org/freedesktop/portal/desktop";

    // What the portal does with one call of a request method.
    struct Answer {
        enum class Kind {
            Respond,     // returns the request's path, then Response(response, results)
            Error,       // the call fails with a D-Bus error whose message is `error`
            NoResponse,  // returns the request's path and never answers on it
            NoReply,     // never returns
        };
        Kind kind = Kind::Respond;
        uint response = 0;
        QVariantMap results;
        QString error;
        // Answers on a path of its own instead of the one the handle token names, as
        // portals older than the handle token do, and tells the answer again and again.
        bool ownPath = false;

        // The person said no.
        static Answer cancelled() { return withResponse(1); }
        // The portal failed.
        static Answer failed() { return withResponse(2); }
        static Answer busError(const QString& message) {
            Answer answer;
            answer.kind = Kind::Error;
            answer.error = message;
            return answer;
        }
        static Answer silent() {
            Answer answer;
            answer.kind = Kind::NoResponse;
            return answer;
        }

      private:
        static Answer withResponse(uint response) {
            Answer answer;
            answer.response = response;
            return answer;
        }
    };

    FakePortal();
    ~FakePortal() override;

    // Whether the portal holds its name on the bus.
    bool isRunning() const { return m_running; }

    // Offers `interface` ("Screenshot" for org.freedesktop.portal.Screenshot), with these
    // properties.
    void offer(const QString& interface, const QVariantMap& properties = {});
    // How the request method `method` ("Screenshot.Screenshot") answers from now on;
    // Respond with no results until told.
    void setAnswer(const QString& method, const Answer& answer);
    // OpenPipeWireRemote fails when refused.
    void setRemoteRefused(bool refused) { m_remoteRefused = refused; }

    // The calls received of `method` ("ScreenCast.Start", "Session.Close").
    QList<QDBusMessage> calls(const QString& method) const;
    // The session path CreateSession gave for the last session.
    const QString& lastSession() const { return m_lastSession; }

    // The GlobalShortcuts portal's Activated signal.
    void activate(const QString& sessionPath, const QString& shortcutId);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  private:
    void reply(const QDBusMessage& message, const QVariantList& arguments = {});
    void answerRequest(const QDBusMessage& message, const QString& method);
    static QString handlePath(const QDBusMessage& message, const QString& kind,
                              const QString& token);

    QDBusConnection m_bus;
    bool m_running = false;
    QHash<QString, QVariantMap> m_interfaces;
    QHash<QString, Answer> m_answers;
    QList<QDBusMessage> m_calls;
    QString m_lastSession;
    bool m_remoteRefused = false;
    int m_ownPaths = 0;
};

// Lets the event loop run until `done` holds, for a few seconds at most.
bool processEventsUntil(const std::function<bool()>& done);
