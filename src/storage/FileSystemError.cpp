#include "storage/FileSystemError.h"

#include <cerrno>

namespace {

qint32 numberFor(int errnum) {
    switch (errnum) {
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrNo::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrNo::DiskFull;
        case ENOENT:
        case ENOTDIR:
            return ErrNo::PathNotFound;
        default:
            return ErrNo::BadFileMode;
    }
}

}  // namespace

FileSystemError::FileSystemError(int errnum, const QString& path, std::source_location where)
    : PeloramaError(numberFor(errnum), QStringLiteral("Pelora.Storage"),
                    reasonFor(errnum) + QStringLiteral(" : ") + path, where),
      m_errnum(errnum),
      m_reason(reasonFor(errnum)),
      m_path(path) {}

QString FileSystemError::reasonFor(int errnum) {
    switch (errnum) {
        case EACCES:
        case EPERM:
            return QStringLiteral("permission refusée");
        case ENOSPC:
        case EDQUOT:
        // A file-size limit stops a write the way a full disk does.
        case EFBIG:
            return QStringLiteral("disque plein");
        case EROFS:
            return QStringLiteral("système de fichiers en lecture seule");
        case ENOENT:
            return QStringLiteral("fichier ou dossier introuvable");
        case ENOTDIR:
            return QStringLiteral("un élément du chemin n'est pas un dossier");
        case EISDIR:
            return QStringLiteral("un dossier porte ce nom");
        case EINVAL:
            return QStringLiteral("ce n'est pas un fichier ordinaire");
        case ENAMETOOLONG:
            return QStringLiteral("nom de fichier trop long");
        case ELOOP:
            return QStringLiteral("trop de liens symboliques");
        case EIO:
            return QStringLiteral("erreur d'entrée-sortie sur le disque");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("trop de fichiers ouverts");
        case ENOMEM:
            return QStringLiteral("mémoire insuffisante");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("fichier occupé");
        case EXDEV:
            return QStringLiteral("le fichier et sa copie sont sur des disques différents");
        default:
            return QStringLiteral("erreur du système de fichiers");
    }
}

FileSystemError FileSystemError::seenAs(const QString& hidden, const QString& known) const {
    QString path = m_path;
    if (!hidden.isEmpty() && path.startsWith(hidden)) path.replace(0, hidden.size(), known);
    return FileSystemError(m_errnum, path);
}
