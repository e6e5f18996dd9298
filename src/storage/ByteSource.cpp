#include "storage/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>

bool MemoryByteSource::read(qint64 pos, char* out, qint64 count) const {
    if (pos < 0 || count < 0 || pos > m_bytes.size() || count > m_bytes.size() - pos) return false;
    if (count > 0) std::memcpy(out, m_bytes.constData() + pos, size_t(count));
    return true;
}

std::unique_ptr<FileByteSource> FileByteSource::open(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    int why = 0;
    if (::fstat(fd, &info) != 0)
        why = errno;
    else if (!S_ISREG(info.st_mode))
        why = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (why != 0) {
        ::close(fd);
        errno = why;
        return nullptr;
    }
    return std::unique_ptr<FileByteSource>(new FileByteSource(
        fd, qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)));
}

FileByteSource::~FileByteSource() {
    ::close(m_fd);
}

bool FileByteSource::read(qint64 pos, char* out, qint64 count) const {
    if (pos < 0 || count < 0) return false;
    while (count > 0) {
        const ssize_t n = ::pread(m_fd, out, size_t(count), off_t(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the file is shorter than it was
        out += n;
        pos += n;
        count -= n;
    }
    return unchanged();
}

bool FileByteSource::unchanged() const {
    struct stat info {};
    return ::fstat(m_fd, &info) == 0 && qint64(info.st_size) == m_size &&
           qint64(info.st_mtim.tv_sec) == m_changed && qint64(info.st_mtim.tv_nsec) == m_changedNs;
}
