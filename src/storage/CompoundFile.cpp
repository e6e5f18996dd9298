#include "storage/CompoundFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "frame/GestionErr.h"
#include "storage/CompoundFileFormat.h"
#include "storage/CompoundFileReader.h"
#include "storage/CompoundFileWriter.h"
#include "storage/FileReplacement.h"
#include "storage/FileSystemError.h"
#include "storage/StgError.h"

namespace {
const QString Source = QStringLiteral("Pelora.Storage");
}  // namespace

QByteArray& CompoundFile::StreamNode::flat() {
    if (source) {
        QByteArray loaded(qsizetype(sourceSize), Qt::Uninitialized);
        source->read(0, loaded.data(), sourceSize);
        bytes = std::move(loaded);
        source.reset();
        sourceSize = 0;
    }
    if (!tail.empty()) {
        bytes.reserve(qsizetype(size()));
        for (const QByteArray& chunk : tail) bytes.append(chunk);
        tail.clear();
        tailSize = 0;
    }
    return bytes;
}

void CompoundFile::StreamNode::copyOut(qint64 pos, char* out, qint64 count) {
    Q_ASSERT(pos >= 0 && count >= 0 && pos + count <= size());
    if (count == 0) return;
    if (source) {
        source->read(pos, out, count);
        return;
    }
    std::memcpy(out, flat().constData() + pos, size_t(count));
}

const CompoundFile::Element* CompoundFile::StorageNode::find(const QString& elementName) const {
    const auto nameOf = [](const Element& element) -> const QString& {
        return std::visit([](const auto& node) -> const QString& { return node->name; }, element);
    };
    constexpr std::size_t FewElements = 16;
    if (elements.size() <= FewElements) {
        for (const auto& element : elements)
            if (nameOf(element).compare(elementName, Qt::CaseInsensitive) == 0) return &element;
        return nullptr;
    }
    for (; m_indexed < elements.size(); ++m_indexed) {
        const QString key = nameOf(elements[m_indexed]).toCaseFolded();
        if (!m_index.contains(key)) m_index.insert(key, m_indexed);  // the first one counts
    }
    const auto found = m_index.constFind(elementName.toCaseFolded());
    return found == m_index.constEnd() ? nullptr : &elements[*found];
}

CompoundFile::CompoundFile(QString path)
    : m_path(std::move(path)), m_root(std::make_shared<StorageNode>()) {
    m_root->name = QStringLiteral("Root Entry");
}

std::shared_ptr<CompoundFile> CompoundFile::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) throw StgError::make(StgError::FileNotFound, Source, path);
    // Read with positioned reads, so that the pictures left in the file are copied once,
    // straight into the arrays that keep them.
    std::shared_ptr<const ByteSource> source = FileByteSource::open(path);
    if (!source)
        throw StgError::make(errno == ENOENT ? StgError::FileNotFound : StgError::AccessDenied,
                             Source, path);
    auto compound = std::make_shared<CompoundFile>(path);
    compound->m_root = CompoundFileReader::read(std::move(source),
                                                CompoundFileReader::Loading::LargeStreamsOnDemand);
    return compound;
}

CompoundFile::~CompoundFile() {
    if (!m_modified) return;
    try {
        save();
    } catch (const PeloramaError& e) {
        GestionErr::instance().LogError(QStringLiteral("Erreur %1 à la fermeture de %2 : %3")
                                            .arg(e.number())
                                            .arg(m_path, e.description()));
    } catch (...) {
        // Nothing may leave a destructor; the log line above is all we can do.
    }
}

void CompoundFile::save(Backup backup) {
    const QFileInfo target(m_path);
    if (!target.absoluteDir().exists())
        throw StgError::make(StgError::PathNotFound, Source, m_path);
    const CompoundFileWriter writer(*m_root);
    FileReplacement replacement(m_path);
    if (const int error = writer.write(replacement.file())) throw FileSystemError(error, m_path);
    if (backup == Backup::Keep) replacement.keepBackup();
    replacement.commit();
    m_modified = false;
    // Only a save cleans up after killed saves: opening a file never deletes anything.
    FileReplacement::removeLeftovers(
        QFileInfo(replacement.target()).absolutePath(),
        QByteArrayView(CompoundFileFormat::Signature, sizeof CompoundFileFormat::Signature - 1));
}

QString CompoundFile::nameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("nom vide");
    if (name.size() > MaxNameLength)
        return QStringLiteral("« %1 » dépasse %2 caractères").arg(name).arg(MaxNameLength);
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c == QLatin1Char('!'))
            return QStringLiteral("« %1 » contient le caractère « %2 »").arg(name, c);
    }
    return {};
}

QByteArray CompoundFile::toBytes(const StorageNode& root) {
    const CompoundFileWriter writer(root);
    QByteArray bytes;
    bytes.reserve(qsizetype(writer.fileSize()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writer.write(buffer);
    return bytes;
}

std::shared_ptr<CompoundFile::StorageNode> CompoundFile::fromBytes(const QByteArray& bytes) {
    return CompoundFileReader::read(std::make_shared<MemoryByteSource>(bytes),
                                    CompoundFileReader::Loading::Whole);
}
