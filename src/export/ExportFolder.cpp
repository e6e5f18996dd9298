#include "export/ExportFolder.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "export/ExportFiles.h"

ExportFolder::State ExportFolder::state(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink()) return State::Absent;
    if (info.isSymLink() || !info.isDir()) return State::Unmarked;
    const QFileInfo marker(folder + QLatin1Char('/') + QLatin1String(MarkerName));
    return marker.isFile() && !marker.isSymLink() ? State::Marked : State::Unmarked;
}

QString ExportFolder::forTour(const QString& tourFile) {
    const QFileInfo file(tourFile);
    return file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
}

void ExportFolder::mark(const QString& folder) {
    ExportFiles::write(folder + QLatin1Char('/') + QLatin1String(MarkerName),
                       "Pelorama: HTML export of a tour. The next export replaces this folder.\n");
}

bool ExportFolder::removeTree(const QString& path) {
    std::error_code error;
    // remove_all deletes a symbolic link itself, never what it points to.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                error);
    return !error;
}
