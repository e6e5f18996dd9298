#include "app/CaptureSocketFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

QString CaptureSocketFolder::path() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("pelorama"));
    return QStringLiteral("/tmp/pelorama-%1").arg(::getuid());
}

QString CaptureSocketFolder::socketPath() {
    return QDir(path()).filePath(QStringLiteral("capture"));
}

QString CaptureSocketFolder::prepare() {
    const QByteArray folder = QFile::encodeName(path());
    // mkdir and not QDir::mkpath: the folder must be born closed to others, and one that
    // already exists (perhaps planted in /tmp by someone else) is checked, never reused
    // blindly.
    if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return QStringLiteral("Impossible de créer le dossier %1 : %2")
            .arg(path(), QString::fromLocal8Bit(std::strerror(errno)));
    }
    return check();
}

QString CaptureSocketFolder::check() {
    struct stat info {};
    // lstat: a link to a folder elsewhere is refused, whoever owns its target.
    if (::lstat(QFile::encodeName(path()).constData(), &info) != 0)
        return QStringLiteral("Le dossier %1 n'existe pas.").arg(path());
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 n'est pas un dossier.").arg(path());
    if (info.st_uid != ::getuid())
        return QStringLiteral("Le dossier %1 appartient à un autre utilisateur.").arg(path());
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("Le dossier %1 est ouvert aux autres utilisateurs (droits %2).")
            .arg(path())
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}
