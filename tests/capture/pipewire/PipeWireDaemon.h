#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

// A PipeWire daemon of the test's own, on a runtime folder of its own: no test reaches the
// user's sound or screen.
class PipeWireDaemon {
  public:
    PipeWireDaemon() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pipewire"));
        if (program.isEmpty() || !m_runtime.isValid()) return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), m_runtime.path());
        env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(program, {});
        if (!m_process.waitForStarted()) return;
        // Ready once its socket answers; a daemon that never gets there is no daemon.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            const int fd = connectRemote();
            if (fd >= 0) {
                ::close(fd);
                m_running = true;
                return;
            }
            QThread::msleep(20);
        }
    }
    ~PipeWireDaemon() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished();
    }
    PipeWireDaemon(const PipeWireDaemon&) = delete;
    PipeWireDaemon& operator=(const PipeWireDaemon&) = delete;

    bool isRunning() const { return m_running; }

    // A new connection to the daemon, as a ScreenCast portal hands one over; -1 if refused.
    int connectRemote() const {
        const QByteArray path = QFile::encodeName(m_runtime.filePath(QStringLiteral("pipewire-0")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(path.size()) >= sizeof address.sun_path) return -1;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

  private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    bool m_running = false;
};
