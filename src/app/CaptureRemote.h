#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>

class QLocalServer;
class QLocalSocket;

// The editor's end of `pelorama --capture`: a local socket, private to the user, on which
// a desktop shortcut asks the running editor for a slide. Where the desktop does not let
// a program grab a key (Wayland), this is how the author's key reaches capture mode.
//
// The exchange is one line each way: the client sends "capture", the editor answers "ok"
// when a slide was made or "non <raison>" and closes. Requests are served one at a time,
// in their order of arrival, from the event loop.
class CaptureRemote : public QObject {
    Q_OBJECT

  public:
    // Makes the slide; the reason it could not (in French), or empty when it was made.
    // May take a while (the desktop is asked for the picture); it runs from the event
    // loop and is never entered twice at once.
    using Handler = std::function<QString()>;

    explicit CaptureRemote(QObject* parent = nullptr);
    ~CaptureRemote() override;

    // Takes the socket at `socketPath`, in a folder already checked (CaptureSocketFolder).
    // Not when another editor already answers on it (the first one keeps it); a socket
    // left by an editor that is gone is replaced. False, with the reason logged, when the
    // socket is not taken; the editor works on without it.
    bool listen(const QString& socketPath);
    // The same at the user's own place, after making or checking the folder.
    bool listen();
    bool isListening() const;

    void setHandler(Handler handler);

    // A client that has said nothing by then is dropped.
    void setIdleLimit(std::chrono::milliseconds limit);

    // The reason given while no handler is set.
    static QString notCapturing();

  private:
    void accept();
    void read(QLocalSocket* client);
    void answer(QLocalSocket* client, const QByteArray& line);
    void serveNext();

    QLocalServer* m_server;
    Handler m_handler;
    QList<QPointer<QLocalSocket>> m_waiting;
    bool m_serving = false;
    std::chrono::milliseconds m_idleLimit{5000};
};
