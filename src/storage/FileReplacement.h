#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// A new version of a file, written under a temporary name beside it and put in its place
// in one step, so that the file is at every instant either the old one or the new one,
// whole. A symbolic link is followed: the file it points to is replaced and the link
// stays. Temporary files are named after the target with a mark of ours and a random
// part, and locked while in use; those of a save that was killed are removed by
// removeLeftovers.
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

    // Removes the temporary files of interrupted saves in `folder`: a file is removed only
    // when its name is one we give, it is a plain file that starts with `signature` (what
    // the saves write first) or is empty, it was last changed a minute ago or more, and no
    // save under way holds its lock. Anything else is left as it is.
    static void removeLeftovers(const QString& folder, QByteArrayView signature);
    // Whether the name is one of our temporary names ("." + target + mark + random).
    static bool isTemporaryName(const QString& fileName);

  private:
    QString temporaryName(const QString& mark) const;

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QFile m_file;
    bool m_committed = false;
};
