#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QSize>
#include <QtGlobal>
#include <string>

// A private X server for tests and benchmarks that need a real X11 desktop: Xvfb picks
// a free display itself (-displayfd), and goes when the object does. Start it before the
// Qt application, then point the application at it with useForQt().
class XvfbServer {
  public:
    explicit XvfbServer(QSize screen = {1280, 800}) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string geometry =
            std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
        const std::string fd = std::to_string(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (poll(&wait, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) m_display = ":" + QByteArray::fromStdString(number);
    }

    ~XvfbServer() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }
    const QByteArray& display() const { return m_display; }

    // DISPLAY and the Qt platform for the application about to be made.
    void useForQt() const {
        qputenv("DISPLAY", m_display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        // An X11 session, whatever desktop runs the tests.
        qputenv("XDG_SESSION_TYPE", "x11");
        qunsetenv("WAYLAND_DISPLAY");
    }

  private:
    pid_t m_pid = -1;
    QByteArray m_display;
};
