#pragma once

#include <QString>
#include <QStringList>

// The tours the author opened or saved last, most recent first, kept in the program's
// settings (section "Fichiers récents", entry "Liste") so that every session shares them.
// Paths are kept absolute and once each.
class RecentFiles {
  public:
    static constexpr int MaxCount = 8;

    // The list as stored, cleaned of empty and repeated entries, at most MaxCount long.
    static QStringList list();
    // Puts the path first, dropping the oldest beyond MaxCount.
    static void add(const QString& path);
    static void remove(const QString& path);

  private:
    static void store(const QStringList& paths);
};
