#include "frame/GestionErr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

#include "frame/MessageBoxes.h"
#include "frame/PeloramaError.h"

namespace {
constexpr int RingSize = 10;
const QString accessorPrefixes[] = {QStringLiteral("(Get)"), QStringLiteral("(Let)"),
                                    QStringLiteral("(Set)")};
}  // namespace

GestionErr& GestionErr::instance() {
    static GestionErr module;
    return module;
}

void GestionErr::PushCall(const QString& name) {
    m_callRing[m_ringHead] = name;
    m_ringHead = qint16((m_ringHead + 1) % RingSize);
    if (m_ringHead == m_ringTail) m_ringTail = qint16((m_ringTail + 1) % RingSize);
}

QStringList GestionErr::retainedCalls() const {
    QStringList names;
    if (m_ringHead == m_ringTail) return names;
    int i = m_ringHead;
    do {
        i = (i + RingSize - 1) % RingSize;
        names << m_callRing[i];
    } while (i != m_ringTail);
    return names;
}

void GestionErr::clearRing() {
    m_ringHead = 0;
    m_ringTail = 0;
}

void GestionErr::LogError(const QString& message) {
    QStringList lines;
    lines << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) +
                 message;
    lines << QStringLiteral("==================Pile des appels=================");
    lines << retainedCalls();
    appendLines(lines);
    clearRing();
}

void GestionErr::LogFailure(const PeloramaError& error, const QString& traceName, int line) {
    LogError(QStringLiteral("Erreur %1 dans (%2) à la ligne %3 : %4")
                 .arg(error.number())
                 .arg(shortName(traceName))
                 .arg(line)
                 .arg(error.description()));
}

void GestionErr::LogRetry() {
    appendLines({QStringLiteral("+++ REESSAYER +++")});
}

void GestionErr::LogIgnore() {
    appendLines({QStringLiteral("+++ IGNORER +++")});
}

bool GestionErr::ConfirmEnd() {
    const auto answer = MessageBoxes::askDestructive(
        QStringLiteral("Ceci va interrompre le programme. Etes-vous sûr de vouloir poursuivre ?"),
        MessageBoxes::Buttons::OkCancel, MessageBoxes::Icon::Critical, MessageBoxes::Answer::Cancel,
        {}, QStringLiteral("Attention"));
    const bool confirmed = answer == MessageBoxes::Answer::Ok;
    appendLines({confirmed ? QStringLiteral("+++ FERMETURE +++")
                           : QStringLiteral("+++ REESSAYER après refus de fermeture +++")});
    return confirmed;
}

GestionErr::Outcome GestionErr::handle(const PeloramaError& error, const QString& traceName,
                                       int line) {
    LogFailure(error, traceName, line);
    if (error.number() == ErrNo::FileChanged || error.number() == ErrNo::DamagedPicture) {
        // Nothing to retry and nothing broken in the program: the author reopens the file,
        // or replaces the damaged picture.
        MessageBoxes::ask(error.description(), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Exclamation, dialogTitle(traceName));
        return Outcome::Ignore;
    }
    const auto answer = MessageBoxes::ask(QStringLiteral("Erreur %1 à la ligne %2.\r\n%3")
                                              .arg(error.number())
                                              .arg(line)
                                              .arg(error.description()),
                                          MessageBoxes::Buttons::AbortRetryIgnore,
                                          MessageBoxes::Icon::Question, dialogTitle(traceName));
    switch (answer) {
        case MessageBoxes::Answer::Retry:
            LogRetry();
            return Outcome::Retry;
        case MessageBoxes::Answer::Abort:
            if (ConfirmEnd()) {
                if (m_terminate) m_terminate();
                std::_Exit(EXIT_FAILURE);
            }
            return Outcome::Retry;
        default:
            // Ignore, and a box closed without an answer: nothing more is tried.
            LogIgnore();
            return Outcome::Ignore;
    }
}

QString GestionErr::shortName(const QString& traceName) {
    QString name = dialogTitle(traceName);
    const int paren = name.indexOf(QLatin1Char('('));
    return paren < 0 ? name : name.left(paren);
}

QString GestionErr::dialogTitle(const QString& traceName) {
    for (const QString& prefix : accessorPrefixes)
        if (traceName.startsWith(prefix)) return traceName.mid(prefix.size());
    return traceName;
}

void GestionErr::setLogPath(const QString& path) {
    m_logPath = path;
}

QString GestionErr::logPath() const {
    if (m_logPath.isEmpty()) m_logPath = defaultLogPath();
    return m_logPath;
}

QString GestionErr::defaultLogPath() {
    const QString logName = QStringLiteral("PELORA.LOG");
    const QString programDir = QCoreApplication::applicationDirPath();
    if (!programDir.isEmpty() && QFileInfo(programDir).isWritable())
        return QDir(programDir).filePath(logName);
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dataDir);
    return QDir(dataDir).filePath(logName);
}

void GestionErr::setTerminator(std::function<void()> terminate) {
    m_terminate = std::move(terminate);
}

void GestionErr::appendLines(const QStringList& lines) {
    // A log that cannot be written must never cost the author the dialog: failures are
    // dropped here on purpose.
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    const QString path = logPath();
    // The log keeps the records of all runs, within bounds: past the limit the current
    // file becomes PELORA.LOG.1, replacing the one before.
    if (QFileInfo(path).size() + bytes.size() > MaxLogBytes) {
        const QString previous = path + QStringLiteral(".1");
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    log.write(bytes);
}
