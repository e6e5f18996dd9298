#include "storage/Storage.h"

#include "storage/StgError.h"

namespace {
const QString Source = QStringLiteral("Pelora.Storage");
using StreamPtr = std::shared_ptr<CompoundFile::StreamNode>;
using StoragePtr = std::shared_ptr<CompoundFile::StorageNode>;
}  // namespace

Storage::Storage(std::shared_ptr<CompoundFile> file)
    : m_file(std::move(file)), m_node(m_file ? m_file->root() : nullptr) {}

Storage::Storage(std::shared_ptr<CompoundFile> file,
                 std::shared_ptr<CompoundFile::StorageNode> node, int depth)
    : m_file(std::move(file)), m_node(std::move(node)), m_depth(depth) {}

CompoundFile::StorageNode& Storage::node() const {
    if (!m_node)
        throw StgError::make(StgError::ObjectNotSet, Source,
                             QStringLiteral("aucun stockage ouvert"));
    return *m_node;
}

QString Storage::name() const {
    return m_node ? m_node->name : QString();
}

QString Storage::fileName() const {
    return m_file ? m_file->path() : QString();
}

void Storage::checkName(const QString& name) const {
    const QString problem = CompoundFile::nameProblem(name);
    if (!problem.isEmpty()) throw StgError::make(StgError::InvalidName, Source, problem);
}

Stream Storage::CreateStream(const QString& name) {
    auto& parent = node();
    checkName(name);
    if (const auto* existing = parent.find(name)) {
        if (const auto* stream = std::get_if<StreamPtr>(existing)) return Stream(m_file, *stream);
        throw StgError::make(StgError::FileAlreadyExists, Source,
                             QStringLiteral("« %1 » est un stockage").arg(name));
    }
    auto stream = std::make_shared<CompoundFile::StreamNode>();
    stream->name = name;
    parent.elements.emplace_back(stream);
    m_file->markModified();
    return Stream(m_file, stream);
}

std::optional<Stream> Storage::OpenStream(const QString& name) const {
    const auto& parent = node();
    checkName(name);
    const auto* existing = parent.find(name);
    const auto* stream = existing ? std::get_if<StreamPtr>(existing) : nullptr;
    if (!stream) return std::nullopt;
    return Stream(m_file, *stream);
}

Storage Storage::CreateStorage(const QString& name) {
    auto& parent = node();
    checkName(name);
    if (const auto* existing = parent.find(name)) {
        if (const auto* storage = std::get_if<StoragePtr>(existing))
            return Storage(m_file, *storage, m_depth + 1);
        throw StgError::make(StgError::FileAlreadyExists, Source,
                             QStringLiteral("« %1 » est un flux").arg(name));
    }
    // Deeper trees are refused when read, so none is written.
    if (m_depth >= CompoundFile::MaxDepth)
        throw StgError::make(StgError::InvalidFunction, Source,
                             QStringLiteral("stockages imbriqués trop profondément"));
    auto storage = std::make_shared<CompoundFile::StorageNode>();
    storage->name = name;
    parent.elements.emplace_back(storage);
    m_file->markModified();
    return Storage(m_file, storage, m_depth + 1);
}

std::optional<Storage> Storage::OpenStorage(const QString& name) const {
    const auto& parent = node();
    checkName(name);
    const auto* existing = parent.find(name);
    const auto* storage = existing ? std::get_if<StoragePtr>(existing) : nullptr;
    if (!storage) return std::nullopt;
    return Storage(m_file, *storage, m_depth + 1);
}

void Storage::Commit(qint32) {
    node();
    m_file->save();
}

qsizetype Storage::elementCount() const {
    return qsizetype(node().elements.size());
}

QList<VBSTATSTG> Storage::Elements() const {
    QList<VBSTATSTG> stats;
    for (const auto& element : node().elements) {
        if (const auto* stream = std::get_if<StreamPtr>(&element))
            stats.append({(*stream)->name, VBSTATSTG::Type::Stream, (*stream)->size(), {}});
        else {
            const auto& storage = std::get<StoragePtr>(element);
            stats.append({storage->name, VBSTATSTG::Type::Storage, 0, storage->classId});
        }
    }
    return stats;
}

VBSTATSTG Storage::Stat() const {
    return {node().name, VBSTATSTG::Type::Storage, 0, node().classId};
}
