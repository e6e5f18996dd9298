#pragma once

#include <QFile>
#include <QString>

// A file written beside its final place under a hidden name and renamed onto it once
// complete, so that an interrupted or failed write leaves the earlier file as it was.
// Dropping the object without commit() removes what was written.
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

  private:
    QString m_target;
    QString m_path;
    QFile m_file;
    bool m_committed = false;
};
