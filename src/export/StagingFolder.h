#pragma once

#include <QString>
#include <QStringList>

// A new export is built in a hidden folder beside its final place and put there only
// once complete, so that an interrupted or failed export leaves the previous one exactly
// as it was. The folder is named after its target with a fixed mark
// (".demo.pelorama-tmp-1a2b3c4d" for "demo") and carries the export's marker, locked
// while the export runs: what a killed export left behind is recognised as ours and
// removed by the next export to the same target. Dropping the object without commit()
// deletes the staging folder.
class StagingFolder {
  public:
    // Removes the staging folders that killed exports to `target` left behind, and
    // creates a new one (and the target's missing parent folders). Throws
    // FileSystemError when it cannot.
    explicit StagingFolder(QString target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return m_path; }
    const QString& target() const { return m_target; }

    // Puts the staged folder in the target's place. What is there must be nothing, an
    // empty folder, or an earlier export holding only its own files `previousFiles`; the
    // caller has checked it. The earlier export is then removed, file by file. Throws
    // FileSystemError when the folders cannot be swapped; the target is then as it was.
    void commit(const QStringList& previousFiles);

    // Writes the marker's list of the files written, keeping the folder locked.
    void markWritten(const QStringList& files);

    // Removes the leftovers of killed exports to `target`: hidden folders named for it
    // with the staging mark, carrying our marker, not locked by an export under way.
    static void removeStale(const QString& target);

  private:
    QString siblingName(const QString& kind) const;
    // Locks the marker now in the folder; the lock held before, if any, goes.
    void lockMarker();

    QString m_target;
    QString m_path;
    int m_lock = -1;
    bool m_committed = false;
};
