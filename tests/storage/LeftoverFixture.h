#pragma once

// A folder holding a tour and, beside it, hidden files that look like what a killed save
// leaves: some ours, old and unlocked (a save removes them), the others not to be touched
// whatever happens. Shared by the storage tests and the command-line tests.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

namespace LeftoverFixture {

enum class Kind {
    NotOurs,  // never removed
    Busy,     // ours, but locked by a save under way
    Ours,     // old, unlocked, a compound file or empty: removed by a save
};

inline const QString BusyName = QStringLiteral(".t.plr.pelorama-save-Busy01");

struct Folder {
    QMap<QString, Kind> files;
    QByteArray linkedContent;  // of the file a link named like ours points to

    QStringList all() const { return files.keys(); }
    // What a save leaves: everything but our unlocked old files.
    QStringList kept() const {
        QStringList names;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (it.value() != Kind::Ours) names << it.key();
        return names;
    }
};

inline QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Last changed `seconds` ago (the name itself, not what a link points to).
inline void age(const QString& path, int seconds) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// The hidden names in the folder, sorted, links and folders included.
inline QStringList present(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (name.startsWith('.')) names << name;
    names.sort();
    return names;
}

// Lays the files out beside `tour` (which must exist: its bytes are the compound file).
inline Folder lay(const QString& folder, const QString& tour) {
    const QByteArray compound = contentOf(tour);
    const QDir dir(folder);
    Folder laid;
    const auto file = [&](const QString& name, const QByteArray& bytes, Kind kind,
                          int ageSeconds = 120) {
        writeFile(dir.filePath(name), bytes);
        age(dir.filePath(name), ageSeconds);
        laid.files.insert(name, kind);
    };
    // The author's hidden files, whatever they hold.
    file(".profile.~backup", compound, Kind::NotOurs);
    file(".notes.txt.~orig01", compound, Kind::NotOurs);
    file(".t.plr.~AbC123", compound, Kind::NotOurs);  // another program's name for a copy
    file(".t.plr.pelorama-save-TooLong", compound, Kind::NotOurs);
    // Our names, but not what a save writes, too young, or not a plain file.
    file(".t.plr.pelorama-save-Text01", "Liste des courses\n", Kind::NotOurs);
    file(".t.plr.pelorama-save-Young1", compound, Kind::NotOurs, 5);
    laid.linkedContent = compound;
    writeFile(dir.filePath("elsewhere.plr"), compound);
    age(dir.filePath("elsewhere.plr"), 120);
    ::symlink("elsewhere.plr", QFile::encodeName(dir.filePath(".t.plr.pelorama-save-Link01")));
    laid.files.insert(".t.plr.pelorama-save-Link01", Kind::NotOurs);
    dir.mkdir(".t.plr.pelorama-save-Dir001");
    age(dir.filePath(".t.plr.pelorama-save-Dir001"), 120);
    laid.files.insert(".t.plr.pelorama-save-Dir001", Kind::NotOurs);
    // Ours: a save under way, and what killed ones left.
    file(BusyName, compound, Kind::Busy);
    file(".t.plr.pelorama-save-Old001", compound, Kind::Ours);
    file(".t.plr.pelorama-backup-Old002", compound, Kind::Ours);
    file(".other.plr.pelorama-save-Old003", compound, Kind::Ours);
    file(".t.plr.pelorama-save-Empty1", QByteArray(), Kind::Ours);
    return laid;
}

// Locks the busy file as a save under way does; returns the descriptor to close.
inline int lockBusyOne(const QString& folder) {
    const int fd = ::open(QFile::encodeName(QDir(folder).filePath(BusyName)).constData(),
                          O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace LeftoverFixture
