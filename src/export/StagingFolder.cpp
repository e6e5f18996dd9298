#include "export/StagingFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <filesystem>

#include "export/ExportFiles.h"
#include "export/ExportFolder.h"
#include "storage/FileSystemError.h"

namespace {

constexpr char StagingMark[] = ".pelorama-tmp-";
constexpr char RetiredMark[] = ".pelorama-old-";

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

void removeAll(const QString& path) {
    std::error_code error;
    // remove_all deletes a symbolic link itself, never what it points to.
    std::filesystem::remove_all(std::filesystem::path(encoded(path).toStdString()), error);
}

// True when an export under way holds the marker's lock.
bool inUse(const QString& folder) {
    const QString marker = folder + QLatin1Char('/') + QLatin1String(ExportFolder::MarkerName);
    const int fd = ::open(encoded(marker).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

}  // namespace

StagingFolder::StagingFolder(QString target) : m_target(std::move(target)) {
    const QFileInfo info(m_target);
    ExportFiles::makeFolder(info.absolutePath());
    removeStale(m_target);
    // mkdir fails on a name already taken, so a few draws always find a free one.
    for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
        const QString candidate = siblingName(QLatin1String(StagingMark));
        if (::mkdir(encoded(candidate).constData(), 0777) == 0)
            m_path = candidate;
        else if (errno != EEXIST)
            throw FileSystemError(errno, info.absolutePath());
    }
    if (m_path.isEmpty()) throw FileSystemError(EEXIST, info.absolutePath());
    // The marker comes first and stays locked until the export ends, so that this folder
    // is known as ours, and as busy, from its first moment.
    try {
        ExportFolder::mark(m_path, {});
    } catch (const FileSystemError& e) {
        removeAll(m_path);
        // The author knows the folder by its own name, not the hidden one being made.
        throw e.seenAs(m_path, m_target);
    } catch (...) {
        removeAll(m_path);
        throw;
    }
    lockMarker();
}

void StagingFolder::lockMarker() {
    const QString marker = m_path + QLatin1Char('/') + QLatin1String(ExportFolder::MarkerName);
    const int fd = ::open(encoded(marker).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    if (m_lock >= 0) ::close(m_lock);
    m_lock = fd;
}

void StagingFolder::markWritten(const QStringList& files) {
    // The marker is replaced by a new file: its lock is taken again at once, so that the
    // folder never looks abandoned to another export.
    ExportFolder::mark(m_path, files);
    lockMarker();
}

StagingFolder::~StagingFolder() {
    if (!m_committed) removeAll(m_path);
    if (m_lock >= 0) ::close(m_lock);
}

QString StagingFolder::siblingName(const QString& kind) const {
    const QFileInfo info(m_target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kind +
           QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                    QLatin1Char('0'));
}

void StagingFolder::commit(const QStringList& previousFiles) {
    struct stat info {};
    const QByteArray target = encoded(m_target);
    QString retired;
    bool removedEmpty = false;
    if (::lstat(target.constData(), &info) == 0) {
        if (ExportFolder::isMarked(m_target)) {
            retired = siblingName(QLatin1String(RetiredMark));
            if (::rename(target.constData(), encoded(retired).constData()) != 0)
                throw FileSystemError(errno, m_target);
        } else if (::rmdir(target.constData()) != 0) {
            // Only an empty folder goes: anything that came into it since stays.
            throw FileSystemError(errno, m_target);
        } else {
            removedEmpty = true;
        }
    }
    if (::rename(encoded(m_path).constData(), target.constData()) != 0) {
        const int error = errno;
        // What was there is put back: the earlier export, or the empty folder.
        if (!retired.isEmpty())
            ::rename(encoded(retired).constData(), target.constData());
        else if (removedEmpty)
            ::mkdir(target.constData(), 0777);
        throw FileSystemError(error, m_target);
    }
    m_committed = true;
    if (!retired.isEmpty()) ExportFolder::removeOwnFiles(retired, previousFiles);
}

void StagingFolder::removeStale(const QString& target) {
    const QFileInfo info(target);
    const QDir parent = info.absoluteDir();
    const QString prefix = QLatin1Char('.') + info.fileName();
    const QStringList names =
        parent.entryList({prefix + QLatin1String(StagingMark) + QLatin1Char('*'),
                          prefix + QLatin1String(RetiredMark) + QLatin1Char('*')},
                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = parent.filePath(name);
        // An export killed between its folder's making and its marker, or between its
        // marker's removal and its folder's, leaves it empty: rmdir takes only that.
        if (!ExportFolder::isMarked(folder)) {
            ::rmdir(encoded(folder).constData());
            continue;
        }
        if (inUse(folder)) continue;
        if (name.startsWith(prefix + QLatin1String(StagingMark))) {
            removeAll(folder);
        } else {
            // An earlier export set aside: only the files it lists go.
            QStringList listed;
            ExportFolder::listedFiles(folder, listed);
            ExportFolder::removeOwnFiles(folder, listed);
        }
    }
}
