#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

#include "frame/ProgramSettings.h"

namespace {

const QString Key = QStringLiteral("Fichiers récents/Liste");
// Linux names no file by a longer path: a longer entry is damage.
constexpr qsizetype MaxPath = 4096;

QString normalized(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QStringList RecentFiles::list() {
    // The settings file may have been edited by hand or by another version: keep only
    // what the menu can show.
    QStringList paths;
    for (const QString& stored : ProgramSettings::open().value(Key).toStringList()) {
        if (stored.size() > MaxPath) continue;
        const QString path = normalized(stored);
        if (!path.isEmpty() && !paths.contains(path)) paths << path;
        if (paths.size() == MaxCount) break;
    }
    return paths;
}

void RecentFiles::add(const QString& path) {
    const QString added = normalized(path);
    if (added.isEmpty()) return;
    QStringList paths = list();
    paths.removeAll(added);
    paths.prepend(added);
    store(paths.mid(0, MaxCount));
}

void RecentFiles::remove(const QString& path) {
    QStringList paths = list();
    if (paths.removeAll(normalized(path)) > 0) store(paths);
}

void RecentFiles::store(const QStringList& paths) {
    QSettings settings = ProgramSettings::open();
    if (paths.isEmpty())
        settings.remove(Key);
    else
        settings.setValue(Key, paths);
}
