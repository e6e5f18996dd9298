#include "storage/TourFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "model/TourBuilder.h"
#include "storage/FileDamage.h"
#include "storage/FileSystemError.h"
#include "storage/StgError.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

// Why the system will not open the file for reading, in the words of a failed save; a
// file it opens reads as a file that is not a tour.
QString whyNotOpened(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int error = errno;
    if (fd >= 0) {
        struct stat info {};
        error = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? EISDIR : 0;
        ::close(fd);
    }
    if (error == 0) return QString();
    if (error == ENOENT) return QStringLiteral("fichier introuvable");
    return FileSystemError::reasonFor(error);
}

QString notOpened(const QString& path, const QString& reason) {
    return QStringLiteral("Erreur à l'ouverture de ") + path +
           (reason.isEmpty() ? QString() : QStringLiteral(" : ") + reason);
}

// The author reads one line; the log keeps what went wrong inside.
QString refusal(const QString& path, const PeloramaError& e) {
    if (const auto* damage = dynamic_cast<const FileDamage*>(&e)) return damage->toldFor(path);
    switch (e.number()) {
        case ErrNo::NewerFileVersion:
            return e.description() + QStringLiteral("\r\n") + path;
        case StgError::InvalidHeader:
            return path + QStringLiteral(" n'est pas un tour Pelorama");
        case StgError::FileNotFound:
        case StgError::AccessDenied:
            return notOpened(path, whyNotOpened(path));
        default:
            return QStringLiteral("Erreur de lecture pour ") + path;
    }
}

void logRefusal(const QString& path, const QString& what) {
    GestionErr::instance().LogError(
        QStringLiteral("Ouverture de %1 impossible : %2").arg(path, what));
}

}  // namespace

TourFile::ReadResult TourFile::read(const QString& path) {
    Trace trace(path);
    ReadResult result;
    // A file the system will not give is told with the system's reason, without the
    // container's own error.
    if (const QString reason = whyNotOpened(path); !reason.isEmpty()) {
        result.error = notOpened(path, reason);
        logRefusal(path, reason);
        return result;
    }
    try {
        const Storage root = mdlStorage::OpenFileStorage(path);
        TourBuilder build;
        build.setFileName(path);
        TourFormat::ReadFrom(build, root);
        result.tour = build.finish();
    } catch (const PeloramaError& e) {
        result.error = refusal(path, e);
        logRefusal(path, QStringLiteral("erreur %1 (%2, ligne %3) : %4")
                             .arg(e.number())
                             .arg(e.source())
                             .arg(e.line())
                             .arg(e.description()));
    } catch (const std::exception& e) {
        result.error = QStringLiteral("Erreur de lecture pour ") + path;
        logRefusal(path, QString::fromLocal8Bit(e.what()));
    }
    return result;
}

TourFile::WriteResult TourFile::write(Tour& tour, const QString& path, VersionChoice version) {
    Trace trace(path);
    const TourFormat::Version written =
        version == VersionChoice::Update
            ? TourFormat::Version{Tour::ProgramMajor, Tour::ProgramMinor}
            : TourFormat::Version{tour.Major(), tour.Minor()};
    WriteResult result;
    // The tree is made in memory and written once, whole; nothing reaches the disk when
    // making it fails.
    auto file = std::make_shared<CompoundFile>(path);
    const auto forget = qScopeGuard([&] { file->discardChanges(); });
    try {
        Storage root(file);
        if (!mdlStorage::CreatePropertySets(root, true))
            throw StgError::make(StgError::Fail, QStringLiteral("Pelora.Storage"),
                                 QStringLiteral("propriétés du document non créées"));
        TourFormat::SaveTo(tour, root, written);
        file->save(CompoundFile::Backup::Keep);
        result.written = true;
    } catch (const FileSystemError& e) {
        result.reason = e.reason();
    } catch (const PeloramaError& e) {
        // Pictures never shown are copied from the tour's file as the new one is written.
        result.reason = e.number() == ErrNo::FileChanged
                            ? QStringLiteral(
                                  "le fichier d'où viennent les images du tour a été "
                                  "modifié par un autre programme depuis son "
                                  "ouverture : elles ne peuvent plus en être copiées.")
                            : e.description();
    } catch (const std::bad_alloc&) {
        result.reason = FileSystemError::reasonFor(ENOMEM);
    }
    // The tour is of the version written, and the one in the file, once the file is in
    // place, not before.
    if (result.written) {
        tour.setVersion(written.major, written.minor);
        tour.markSaved(path);
    }
    return result;
}
