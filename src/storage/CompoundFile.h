#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "storage/CompoundTree.h"

// The whole tree of one compound file, held in memory. Files are read by
// CompoundFileReader and written by CompoundFileWriter, each in one pass: a file's tree
// is loaded when it is opened (large streams are read from the still open file when
// first needed) and written entirely when it is saved. Storage and Stream are handles
// into this tree and keep it alive.
class CompoundFile {
  public:
    using StreamSource = CompoundTree::StreamSource;
    using StreamNode = CompoundTree::StreamNode;
    using StorageNode = CompoundTree::StorageNode;
    using Element = CompoundTree::Element;
    static constexpr qsizetype MaxNameLength = CompoundTree::MaxNameLength;
    static constexpr qint64 MaxStreamSize = CompoundTree::MaxStreamSize;
    static constexpr int MaxDepth = CompoundTree::MaxDepth;

    // A new, empty file that will be written at `path`. Nothing touches the disk before
    // save().
    explicit CompoundFile(QString path);
    // Loads the file at `path`; throws PeloramaError when it is missing or unreadable,
    // PeloramaError (StgError::InvalidHeader) when it is not a compound file and
    // FileDamage when it is a damaged one. Nothing on disk is changed.
    static std::shared_ptr<CompoundFile> open(const QString& path);
    // Writes pending changes; a failure here can only be logged.
    ~CompoundFile();

    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    enum class Backup { None, Keep };
    // Writes the whole tree to the file, replacing it in one step (see FileReplacement);
    // with Backup::Keep the previous file becomes path() + ".bak". Then removes what
    // killed saves left in that folder (FileReplacement::removeLeftovers). Throws
    // PeloramaError, FileSystemError when the system refuses.
    void save(Backup backup = Backup::None);
    // Forgets pending changes, so that nothing is written when the last handle goes.
    void discardChanges() { m_modified = false; }

    const QString& path() const { return m_path; }
    const std::shared_ptr<StorageNode>& root() const { return m_root; }
    bool isModified() const { return m_modified; }
    void markModified() { m_modified = true; }

    static QString nameProblem(const QString& name) { return CompoundTree::nameProblem(name); }

    // The bytes of a compound file holding `root`, and a tree read back, whole, from such
    // bytes. Both throw PeloramaError.
    static QByteArray toBytes(const StorageNode& root);
    static std::shared_ptr<StorageNode> fromBytes(const QByteArray& bytes);

  private:
    QString m_path;
    std::shared_ptr<StorageNode> m_root;
    bool m_modified = false;
};
