#include "storage/TourFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/FileDamage.h"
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
        tour->setDirty(false);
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

bool TourFile::write(Tour& tour, const QString& path) {
    const QFileInfo target(path);
    if (target.exists() && (!target.isFile() || !target.isWritable())) return false;

    QString temporary;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                               QStringLiteral(".XXXXXX"));
        if (!reserve.open()) return false;
        temporary = reserve.fileName();
    }
    const qint16 major = tour.Major();
    const qint16 minor = tour.Minor();
    bool written = false;
    try {
        Storage root = mdlStorage::CreateFileStorage(temporary, true, true, true);
        TourFormat::SaveTo(tour, root);
        root.Commit(0);
        written = true;
    } catch (const std::exception&) {
    }
    if (written && target.exists()) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        written = QFile::copy(path, backup);
        // The new file takes the old one's place for its readers too: a tour shared
        // with a team stays readable by it.
        QFile::setPermissions(temporary, QFile::permissions(path));
    }
    if (written)
        written = std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(path).constData()) == 0;
    if (!written) {
        QFile::remove(temporary);
        tour.setVersion(major, minor);
    }
    return written;
}
