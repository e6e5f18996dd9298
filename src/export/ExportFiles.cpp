#include "export/ExportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "storage/FileSystemError.h"

namespace ExportFiles {

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Closes the descriptor on every path out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // close() reports what delayed writes could not do (NFS, quotas).
    int release() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

  private:
    int m_fd;
};

void writeAll(int fd, const char* data, qint64 size, const QString& path) {
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileSystemError(n == 0 ? ENOSPC : errno, path);
        done += n;
    }
}

}  // namespace

QByteArray read(const QString& path) {
    Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw FileSystemError(errno, path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileSystemError(errno, path);
    if (!S_ISREG(info.st_mode))
        throw FileSystemError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, path);
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileSystemError(errno, path);
        if (n == 0) return bytes;
        bytes.append(buffer, n);
    }
}

void write(const QString& path, const QByteArray& bytes) {
    Descriptor fd(::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) throw FileSystemError(errno, path);
    writeAll(fd.get(), bytes.constData(), bytes.size(), path);
    if (fd.release() != 0) throw FileSystemError(errno, path);
}

void copy(const QString& from, const QString& to) {
    write(to, read(from));
}

void makeFolder(const QString& path) {
    if (QFileInfo(path).isDir()) return;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path) makeFolder(parent);
    if (::mkdir(encoded(path).constData(), 0777) != 0 && errno != EEXIST)
        throw FileSystemError(errno, path);
}

}  // namespace ExportFiles
