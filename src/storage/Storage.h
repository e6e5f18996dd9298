#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "storage/CompoundFile.h"
#include "storage/Stream.h"
#include "storage/VBSTATSTG.h"

// A handle on one storage of a compound file (the root or a child), through which its
// streams and child storages are created and opened. Handles are cheap to copy and all
// keep the file alive; the file is written by Commit and, if changes are still pending,
// when the last handle goes.
//
// Element names are 1 to 31 characters without '/', '\', ':' or '!', and compare without
// regard to case; a name can be used once per storage, by a stream or by a storage.
// Failures raise PeloramaError whose number is the failure code and whose description
// starts with mdlStorage::ErrorMessage of that code.
class Storage {
  public:
    Storage() = default;  // holds no storage: every use raises an error
    // The root storage of `file`.
    explicit Storage(std::shared_ptr<CompoundFile> file);

    bool isNull() const { return !m_node; }
    QString name() const;
    QString fileName() const;

    // Creates the named stream; when one of that name exists, opens it at its start
    // without changing it. A storage of that name is an error.
    Stream CreateStream(const QString& name);
    // The named stream, or none when this storage has no stream of that name.
    std::optional<Stream> OpenStream(const QString& name) const;
    // As CreateStream, for a child storage. Storages nest at most
    // CompoundFile::MaxDepth levels below the root.
    Storage CreateStorage(const QString& name);
    // The named child storage, or none when there is none of that name.
    std::optional<Storage> OpenStorage(const QString& name) const;

    // Writes the whole file to disk (elements are always direct, so flags change
    // nothing and are kept for the callers that pass them).
    void Commit(qint32 flags = 0);

    // One entry per element, in creation (or file) order.
    QList<VBSTATSTG> Elements() const;
    // As many as Elements() lists, without listing them.
    qsizetype elementCount() const;
    VBSTATSTG Stat() const;

  private:
    Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<CompoundFile::StorageNode> node,
            int depth);
    CompoundFile::StorageNode& node() const;
    void checkName(const QString& name) const;

    std::shared_ptr<CompoundFile> m_file;
    std::shared_ptr<CompoundFile::StorageNode> m_node;
    int m_depth = 0;  // the root is 0
};
