#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program itself run by a test, as a person runs it from a shell.
struct ProgramRun {
    int code = -1;  // -1 when it crashed or did not end in time
    QByteArray out;
    QString err;
    QString outText() const { return QString::fromUtf8(out); }
};

// The environment the program runs in: settings of its own, away from those of whoever
// runs the tests (`configHome`, or a folder shared by the whole test program), a runtime
// folder of its own (or Qt says on standard error that it lacks one), no display.
inline QProcessEnvironment programEnvironment(const QString& configHome = QString()) {
    static QTemporaryDir runtime;
    static QTemporaryDir config;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", configHome.isEmpty() ? config.path() : configHome);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// Runs `program` (the built pelorama unless told) with `args` to its end; past
// `timeoutMs` it is killed.
inline ProgramRun runProgram(const QStringList& args,
                             const QProcessEnvironment& environment = programEnvironment(),
                             int timeoutMs = 60000, const QString& program = PELORAMA_BINARY) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, QStringLiteral("still running after %1 ms").arg(timeoutMs)};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}
