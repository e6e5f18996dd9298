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
