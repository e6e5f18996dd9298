#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class PeloramaError;

// The error convention's module state: the ring of recent trace names, the append-only
// log "PELORA.LOG" and the Abort / Retry / Ignore dialog. The code reaches it through
// Trace (the ring) and ErrorEdge (the handling of a failed command).
class GestionErr {
  public:
    enum class Outcome { Retry, Ignore };

    static GestionErr& instance();

    void PushCall(const QString& name);
    void LogError(const QString& message);
    // The error record of one failure: "Erreur n dans (procedure) à la ligne l : ...".
    void LogFailure(const PeloramaError& error, const QString& traceName, int line);
    void LogRetry();
    void LogIgnore();
    bool ConfirmEnd();

    // The standard handling of one failing statement: logs it, asks the author and acts
    // on the answer. Abort confirmed ends the program through the terminator and does
    // not return.
    Outcome handle(const PeloramaError& error, const QString& traceName, int line);

    // Retained names, newest first.
    QStringList retainedCalls() const;
    void clearRing();

    // The log lives beside the executable when that folder is writable, else in the
    // per-user data folder. Tests point it elsewhere.
    QString logPath() const;
    void setLogPath(const QString& path);

    // Ends the program at once (no close handlers, no save question).
    void setTerminator(std::function<void()> terminate);

    static QString shortName(const QString& traceName);
    static QString dialogTitle(const QString& traceName);

    // The log is kept under this size by moving it aside to PELORA.LOG.1.
    static constexpr qint64 MaxLogBytes = 1024 * 1024;

  private:
    GestionErr() = default;
    void appendLines(const QStringList& lines);
    static QString defaultLogPath();

    std::array<QString, 10> m_callRing;
    qint16 m_ringHead = 0;
    qint16 m_ringTail = 0;
    mutable QString m_logPath;
    std::function<void()> m_terminate;
};
