#include "export/AsideFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "storage/FileSystemError.h"

namespace {
const QString AsideMark = QStringLiteral(".pelorama-tmp-");
}  // namespace

void AsideFile::removeStale(const QString& target) {
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString prefix = QLatin1Char('.') + info.fileName() + AsideMark;
    const QStringList found =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : found) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        // Only a plain file of ours that no write under way holds locked.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat about {};
        if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_uid == ::getuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

AsideFile::AsideFile(QString target) : m_target(std::move(target)) {
    removeStale(m_target);
    const QFileInfo info(m_target);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                        info.fileName() + AsideMark + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw FileSystemError(errno, info.absolutePath());
    // Held while the write lasts: a later write to the same target leaves this one alone,
    // and removes it once its writer is gone without finishing.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // The hidden file is made private; the guide gets the rights a new file of the user
    // gets, or those of the file it replaces.
    struct stat replaced {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(m_target).constData(), &replaced) == 0) {
        mode = replaced.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    m_path = QFile::decodeName(name);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        throw FileSystemError(EIO, m_target);
    }
}

AsideFile::~AsideFile() {
    if (m_committed) return;
    m_file.close();
    ::unlink(QFile::encodeName(m_path).constData());
}

void AsideFile::commit() {
    // A write the system refused (a full disk) shows at the latest here.
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0) throw FileSystemError(errno, m_target);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) throw FileSystemError(EIO, m_target);
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) !=
        0)
        throw FileSystemError(errno, m_target);
    m_committed = true;
}
