#include "export/AsideFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "storage/FileSystemError.h"

AsideFile::AsideFile(QString target) : m_target(std::move(target)) {
    const QFileInfo info(m_target);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                        info.fileName() + QStringLiteral(".pelorama-tmp-XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw FileSystemError(errno, info.absolutePath());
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
