#include "storage/TourFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "frame/PeloramaError.h"
#include "model/Tour.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

TourFile::ReadResult TourFile::read(const QString& path) {
    ReadResult result;
    // A missing file is told as such, without the container's own error dialog.
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("Erreur à l'ouverture de ") + path;
        return result;
    }
    std::optional<Storage> root;
    try {
        root = mdlStorage::OpenFileStorage(path);
    } catch (const std::exception&) {
        result.error = QStringLiteral("Erreur à l'ouverture de ") + path;
        return result;
    }
    auto tour = std::make_unique<Tour>();
    tour->Init();
    tour->setFileName(path);
    try {
        TourFormat::ReadFrom(*tour, *root);
    } catch (const PeloramaError& e) {
        result.error = e.number() == ErrNo::NewerFileVersion
                           ? e.description() + QStringLiteral("\r\n") + path
                           : QStringLiteral("Erreur de lecture pour ") + path;
        return result;
    } catch (const std::exception&) {
        result.error = QStringLiteral("Erreur de lecture pour ") + path;
        return result;
    }
    result.tour = std::move(tour);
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
