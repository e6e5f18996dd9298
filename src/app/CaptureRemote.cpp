#include "app/CaptureRemote.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "app/CaptureSocketFolder.h"
#include "frame/GestionErr.h"

namespace {

// Longer than any request the editor knows: a client that sends more without ending its
// line is not one of ours.
constexpr qsizetype MaxRequest = 64;
const char* const RequestProperty = "peloramaRequest";

void logLine(const QString& text) {
    GestionErr::instance().LogError(QStringLiteral("Capture à distance : ") + text);
}

// The socket's folder is the user's own already; the check of the peer's account keeps
// out anyone the folder's rights would have let through (the superuser's programs, a
// folder whose rights were changed while the editor ran).
bool fromThisUser(const QLocalSocket& client) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(client.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                     &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

}  // namespace

CaptureRemote::CaptureRemote(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CaptureRemote::accept);
}

CaptureRemote::~CaptureRemote() = default;

QString CaptureRemote::notCapturing() {
    return QStringLiteral("L'éditeur Pelorama n'est pas en mode capture.");
}

bool CaptureRemote::listen() {
    const QString refused = CaptureSocketFolder::prepare();
    if (!refused.isEmpty()) {
        logLine(refused);
        return false;
    }
    return listen(CaptureSocketFolder::socketPath());
}

bool CaptureRemote::listen(const QString& socketPath) {
    if (m_server->isListening()) return true;
    // An editor that answers keeps the socket, even one busy with a capture: the system
    // accepts the connection for it.
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (probe.waitForConnected(2000)) {
        probe.abort();
        logLine(QStringLiteral("un autre éditeur Pelorama répond déjà sur %1 ; les demandes de "
                               "capture iront à lui.")
                    .arg(socketPath));
        return false;
    }
    if (probe.error() == QLocalSocket::ConnectionRefusedError) {
        // Left by an editor that ended without closing it.
        QLocalServer::removeServer(socketPath);
    } else if (probe.error() != QLocalSocket::ServerNotFoundError) {
        logLine(QStringLiteral("%1 ne peut être repris : %2").arg(socketPath, probe.errorString()));
        return false;
    }
    if (!m_server->listen(socketPath)) {
        logLine(QStringLiteral("écoute impossible sur %1 : %2")
                    .arg(socketPath, m_server->errorString()));
        return false;
    }
    return true;
}

bool CaptureRemote::isListening() const {
    return m_server->isListening();
}

void CaptureRemote::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void CaptureRemote::setIdleLimit(std::chrono::milliseconds limit) {
    m_idleLimit = limit;
}

void CaptureRemote::accept() {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!fromThisUser(*client)) {
            logLine(QStringLiteral("demande d'un autre utilisateur refusée."));
            client->abort();
            client->deleteLater();
            continue;
        }
        auto* idle = new QTimer(client);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, client, [client] {
            client->abort();
            client->deleteLater();
        });
        idle->start(m_idleLimit);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { read(client); });
        if (client->bytesAvailable() > 0) read(client);
    }
}

void CaptureRemote::read(QLocalSocket* client) {
    QByteArray request = client->property(RequestProperty).toByteArray() + client->readAll();
    const qsizetype end = request.indexOf('\n');
    if (end < 0 && request.size() <= MaxRequest) {
        client->setProperty(RequestProperty, request);
        return;
    }
    // One request per connection: whatever the client sends after it is not read.
    disconnect(client, &QLocalSocket::readyRead, this, nullptr);
    if (QTimer* idle = client->findChild<QTimer*>()) idle->stop();
    if (end < 0 || request.left(end) != "capture") {
        answer(client, "non Demande inconnue.");
        return;
    }
    m_waiting.append(client);
    // Served from the event loop, never from inside this signal: the handler may wait
    // for the desktop, and new clients meanwhile only join the queue.
    QTimer::singleShot(0, this, &CaptureRemote::serveNext);
}

void CaptureRemote::serveNext() {
    if (m_serving) return;
    while (!m_waiting.isEmpty()) {
        const QPointer<QLocalSocket> client = m_waiting.takeFirst();
        // A client that gave up has told its user the capture failed: none is made.
        if (!client || client->state() != QLocalSocket::ConnectedState) continue;
        m_serving = true;
        QString reason = m_handler ? m_handler() : notCapturing();
        m_serving = false;
        if (client) {
            reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
            answer(client, reason.isEmpty() ? QByteArray("ok") : "non " + reason.toUtf8());
        }
        if (!m_waiting.isEmpty()) QTimer::singleShot(0, this, &CaptureRemote::serveNext);
        return;
    }
}

void CaptureRemote::answer(QLocalSocket* client, const QByteArray& line) {
    client->write(line + '\n');
    // Closes once the answer is written.
    client->disconnectFromServer();
}
