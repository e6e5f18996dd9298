#include "storage/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <ctime>
#include <functional>

#include "storage/FileSystemError.h"

namespace {

constexpr int MaxLinkHops = 40;  // as the system counts them before ELOOP
// Our temporary files: "." + the target's name + one of these + six random letters or
// digits, a name nobody else's file is likely to bear.
const QString NewFileMark = QStringLiteral(".pelorama-save-");
const QString BackupMark = QStringLiteral(".pelorama-backup-");
constexpr int RandomLength = 6;
// A leftover younger than this may belong to a save that has not locked it yet, or to
// a program we do not know of: it is left for a later save.
constexpr time_t LeftoverAge = 60;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Follows symbolic links to the file that holds the data, which may not exist yet.
QString resolvedPath(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink()) return current;
        current = info.symLinkTarget();
    }
    throw FileSystemError(ELOOP, path);
}

// Opens a new file under a fresh random name made by `name`, locked for as long as it
// stays open.
int createLocked(const std::function<QString()>& name, QString& created, const QString& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = name();
        const int fd =
            ::open(encoded(created).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) throw FileSystemError(errno, path);
    }
    throw FileSystemError(EEXIST, path);
}

void syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool copyContent(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = ENOSPC;
                return false;
            }
            done += w;
        }
    }
}

}  // namespace

FileReplacement::FileReplacement(const QString& path) : m_target(resolvedPath(path)) {
    struct stat info {};
    if (::stat(encoded(m_target).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) throw FileSystemError(EISDIR, path);
        // A device or a pipe is not ours to replace by a file.
        if (!S_ISREG(info.st_mode)) throw FileSystemError(EINVAL, path);
        // A read-only file is not replaced, even by someone the system would let through.
        if ((info.st_mode & 0222) == 0) throw FileSystemError(EACCES, path);
        if (::access(encoded(m_target).constData(), W_OK) != 0) throw FileSystemError(errno, path);
    }
    m_fd = createLocked([this] { return temporaryName(NewFileMark); }, m_temporary, path);
    m_file.open(m_fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
}

FileReplacement::~FileReplacement() {
    m_file.close();
    if (m_fd < 0) return;
    if (!m_committed) ::unlink(encoded(m_temporary).constData());
    ::close(m_fd);  // releases the lock, after the name is gone
}

QString FileReplacement::temporaryName(const QString& mark) const {
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < RandomLength; ++i)
        random +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    const QFileInfo target(m_target);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + mark + random;
}

bool FileReplacement::isTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+(%1|%2)[A-Za-z0-9]{%3}$")
            .arg(QRegularExpression::escape(NewFileMark), QRegularExpression::escape(BackupMark))
            .arg(RandomLength));
    return pattern.match(fileName).hasMatch();
}

void FileReplacement::keepBackup(Backup how) {
    const QByteArray target = encoded(m_target);
    const int current = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
    if (current < 0) {
        if (errno == ENOENT) return;  // a new file: nothing to keep
        throw FileSystemError(errno, m_target);
    }
    // Holding the lock on the previous file keeps a cleaner from taking its second name
    // for a leftover while it is made.
    ::flock(current, LOCK_EX | LOCK_NB);
    const QString backup = m_target + QStringLiteral(".bak");
    QString staged;
    const auto fail = [&](int error) {
        if (!staged.isEmpty()) ::unlink(encoded(staged).constData());
        ::close(current);
        throw FileSystemError(error, backup);
    };

    bool linked = false;
    if (how == Backup::Link) {
        for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
            staged = temporaryName(BackupMark);
            if (::link(target.constData(), encoded(staged).constData()) == 0)
                linked = true;
            else if (errno != EEXIST)
                break;  // no second names on this file system: copy instead
        }
        if (!linked) staged.clear();
    }
    if (!linked) {
        int copy = -1;
        try {
            copy = createLocked([this] { return temporaryName(BackupMark); }, staged, backup);
        } catch (const FileSystemError& e) {
            staged.clear();
            fail(e.errnum());
        }
        struct stat info {};
        const bool copied = ::fstat(current, &info) == 0 && copyContent(current, copy) &&
                            ::fchmod(copy, info.st_mode & 07777) == 0 && ::fsync(copy) == 0;
        const int error = errno;
        ::close(copy);
        if (!copied) fail(error);
    }
    if (::rename(encoded(staged).constData(), encoded(backup).constData()) != 0) fail(errno);
    // Renaming a name onto another name of the same file leaves both.
    ::unlink(encoded(staged).constData());
    ::close(current);
}

void FileReplacement::commit() {
    struct stat previous {};
    if (::stat(encoded(m_target).constData(), &previous) == 0)
        ::fchmod(m_fd, previous.st_mode & 07777);
    if (::fsync(m_fd) != 0) throw FileSystemError(errno, m_target);
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        throw FileSystemError(errno, m_target);
    m_committed = true;
    syncFolder(QFileInfo(m_target).absolutePath());
}

namespace {

// Whether the open file `fd` is a leftover of ours to remove: a plain file, old enough,
// holding what we write (or nothing at all, a save killed before its first write).
bool isOldLeftover(int fd, QByteArrayView signature, struct stat& info) {
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (std::time(nullptr) - info.st_mtime < LeftoverAge) return false;
    if (info.st_size == 0) return true;
    QByteArray start(signature.size(), Qt::Uninitialized);
    return ::pread(fd, start.data(), size_t(start.size()), 0) == start.size() && start == signature;
}

}  // namespace

void FileReplacement::removeLeftovers(const QString& folder, QByteArrayView signature) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral(".*") + NewFileMark + QStringLiteral("*"),
                        QStringLiteral(".*") + BackupMark + QStringLiteral("*")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : dir.entryList()) {
        if (!isTemporaryName(name)) continue;
        const QByteArray path = encoded(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat info {};
        // A save under way holds its lock; the lock of a killed one went with it.
        if (isOldLeftover(fd, signature, info) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name must still be the file just checked.
            struct stat now {};
            if (::lstat(path.constData(), &now) == 0 && now.st_dev == info.st_dev &&
                now.st_ino == info.st_ino)
                ::unlink(path.constData());
        }
        ::close(fd);
    }
}
