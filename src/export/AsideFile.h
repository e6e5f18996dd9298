#pragma once

#include <QFile>
#include <QString>

// A file written beside its final place under a hidden name and renamed onto it once
// complete, so that an interrupted or failed write leaves the earlier file as it was.
// Dropping the object without commit() removes what was written; what a killed write
// left is removed by the next write to the same target.
class AsideFile {
  public:
    // Creates the hidden file in the target's folder. Throws FileSystemError when the
    // folder refuses it.
    explicit AsideFile(QString target);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    QFile& file() { return m_file; }
    const QString& path() const { return m_path; }

    // Flushes the file to the disk and renames it onto the target, replacing what is
    // there. Throws FileSystemError, naming the target, when it cannot.
    void commit();

    // Removes what writes to `target` killed before their end left beside it: hidden
    // files named for it, of this user, that no write under way holds.
    static void removeStale(const QString& target);

  private:
    QString m_target;
    QString m_path;
    QFile m_file;
    bool m_committed = false;
};
