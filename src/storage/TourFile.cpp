#include "storage/TourFile.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/FileDamage.h"
#include "storage/FileSystemError.h"
#include "storage/StgError.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

// The author reads one line; the log keeps what went wrong inside.
QString refusal(const QString& path, const PeloramaError& e) {
    if (const auto* damage = dynamic_cast<const FileDamage*>(&e))
        return path + QStringLiteral(" est endommagé : ") + damage->part();
    switch (e.number()) {
        case ErrNo::NewerFileVersion:
            return e.description() + QStringLiteral("\r\n") + path;
        case StgError::InvalidHeader:
            return path + QStringLiteral(" n'est pas un tour Pelorama");
        case StgError::FileNotFound:
        case StgError::AccessDenied:
            return QStringLiteral("Erreur à l'ouverture de ") + path;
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
    // A missing file is told as such, without the container's own error.
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("Erreur à l'ouverture de ") + path;
        logRefusal(path, QStringLiteral("fichier absent"));
        return result;
    }
    try {
        const Storage root = mdlStorage::OpenFileStorage(path);
        auto tour = std::make_unique<Tour>();
        tour->Init();
        tour->setFileName(path);
        TourFormat::ReadFrom(*tour, root);
        result.tour = std::move(tour);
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

TourFile::WriteResult TourFile::write(Tour& tour, const QString& path) {
    Trace trace(path);
    const qint16 major = tour.Major();
    const qint16 minor = tour.Minor();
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
        TourFormat::SaveTo(tour, root);
        file->save(CompoundFile::Backup::Keep);
        result.written = true;
    } catch (const FileSystemError& e) {
        result.reason = e.reason();
    } catch (const PeloramaError& e) {
        result.reason = e.description();
    } catch (const std::bad_alloc&) {
        result.reason = FileSystemError::reasonFor(ENOMEM);
    }
    if (!result.written) tour.setVersion(major, minor);
    return result;
}
