#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <functional>

// Runs `work` in a forked copy of the test, so that it may change what a process may do
// (a file-size limit, another user) or be killed, without touching the test itself. The
// child writes what `work` returns on a pipe and ends without running anything else.
struct ChildRun {
    bool exited = false;  // false: killed by a signal
    QByteArray output;
};

inline ChildRun runInChild(const std::function<QByteArray()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        const QByteArray out = work();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n =
                ::write(pipeEnds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    return run;
}

// In a child: files may grow to `bytes` and no further; a write beyond fails as on a full
// disk instead of killing the process.
inline void limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child: gives up being the superuser, who may write anywhere, for an ordinary user.
inline void becomeOrdinaryUser() {
    if (::geteuid() != 0) return;
    (void)::setgid(65534);
    (void)::setuid(65534);
}

// In a child: the address space may grow by `bytes` and no further, so that an attempt to
// allocate more fails there and then.
inline void limitAddressSpace(rlim_t bytes) {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + bytes;
    rlimit value{limit, limit};
    ::setrlimit(RLIMIT_AS, &value);
}
