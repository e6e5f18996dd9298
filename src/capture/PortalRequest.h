#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <chrono>

class QEventLoop;

// One call to a method of the desktop portal that answers later: the method returns the
// path of a Request object at once, and that object's Response signal brings the answer
// once the desktop (or the person in front of it) has decided. call() waits for it with a
// local event loop that handles no user input, and never longer than the time-out.
class PortalRequest : public QObject, protected QDBusContext {
    Q_OBJECT
  public:
    enum class Outcome {
        Success,    // results hold the answer
        Cancelled,  // the person or the desktop said no
        Failed,     // the portal failed, or the call itself did; error says why when known
        TimedOut,   // no answer in time
    };
    struct Reply {
        Outcome outcome = Outcome::TimedOut;
        QVariantMap results;
        QString error;
    };

    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    explicit PortalRequest(QDBusConnection bus = QDBusConnection::sessionBus(),
                           std::chrono::milliseconds timeout = DefaultTimeout);

    // Calls `method` of `interface` on the portal's object with `arguments` followed by
    // `options`, to which a handle token of ours is added, and waits for the answer.
    Reply call(const QString& interface, const QString& method, const QVariantList& arguments,
               QVariantMap options = {});

    // Opens a session of `interface` (its CreateSession method): the session's path, or
    // nothing when the portal refused or did not answer.
    QString createSession(const QString& interface);

    std::chrono::milliseconds timeout() const { return m_timeout; }

  private slots:
    void onResponse(uint response, const QVariantMap& results);

  private:
    bool listen(const QString& requestPath);
    void stopListening();

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
    QSet<QString> m_listened;
    QString m_expectedPath;
    QEventLoop* m_waiting = nullptr;
    bool m_answered = false;
    Reply m_reply;
};
