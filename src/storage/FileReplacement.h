#pragma once

#include <QFile>
#include <QString>

// A new version of a file, written under a temporary name beside it and put in its place
// in one step, so that the file is at every instant either the old one or the new one,
// whole. A symbolic link is followed: the file it points to is replaced and the link
// stays. Temporary files are locked while in use; those of a save that was killed are
// recognised by their name and removed by removeLeftovers.
//
// Failures throw FileSystemError with the system's reason.
class FileReplacement {
  public:
    // How keepBackup makes the copy of the previous file.
    enum class Backup {
        Link,  // a second name for the same file, falling back to Copy where none is allowed
        Copy,
    };

    // Creates the temporary file beside the file `path` names. An existing file that is
    // read-only or a folder is refused.
    explicit FileReplacement(const QString& path);
    // Removes the temporary file unless it was put in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file that will be replaced (the link's target when `path` was a link).
    const QString& target() const { return m_target; }
    // The temporary file, open for writing, unbuffered.
    QFile& file() { return m_file; }

    // Makes target() + ".bak" the previous file. The earlier backup is replaced in one
    // step, so one of the two exists at every instant. Nothing to do for a new file.
    void keepBackup(Backup how = Backup::Link);
    // Flushes the new file to disk, gives it the permissions of the file it replaces and
    // puts it in its place.
    void commit();

    // Removes the temporary files of interrupted saves in `folder`, leaving those still
    // in use by a save under way.
    static void removeLeftovers(const QString& folder);
    static bool isTemporaryName(const QString& fileName);

  private:
    QString temporaryName(const QString& suffix) const;

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QFile m_file;
    bool m_committed = false;
};
