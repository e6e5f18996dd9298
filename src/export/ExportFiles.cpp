#include "export/ExportFiles.h"

#include <QDir>
#include <QFile>

#include "frame/PeloramaError.h"

namespace ExportFiles {

PeloramaError fileError(QFileDevice::FileError error, const QString& path) {
    const QString source = QStringLiteral("Pelorama");
    switch (error) {
        case QFileDevice::WriteError:
        case QFileDevice::ResizeError:
            return PeloramaError(ErrNo::DiskFull, source,
                                 QStringLiteral("Écriture impossible (disque plein ?) : ") + path);
        case QFileDevice::ReadError:
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
        case QFileDevice::CopyError:
            return PeloramaError(ErrNo::PermissionDenied, source,
                                 QStringLiteral("Permission refusée : ") + path);
        default:
            return PeloramaError(ErrNo::PathNotFound, source,
                                 QStringLiteral("Chemin d'accès introuvable : ") + path);
    }
}

QByteArray read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw fileError(file.error(), path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw fileError(file.error(), path);
    return bytes;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw fileError(file.error(), path);
    if (file.write(bytes) != bytes.size() || !file.flush()) throw fileError(file.error(), path);
}

void copy(const QString& from, const QString& to) {
    if (QFile::exists(to)) QFile::remove(to);
    QFile source(from);
    if (!source.copy(to)) throw fileError(source.error(), to);
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw PeloramaError(ErrNo::PathNotFound, QStringLiteral("Pelorama"),
                            QStringLiteral("Création du répertoire impossible : ") + path);
}

}  // namespace ExportFiles
