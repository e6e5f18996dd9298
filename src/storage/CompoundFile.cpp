// libgsf first: GLib's headers must not meet Qt's keyword macros.
#include "storage/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frame/GestionErr.h"
#include "storage/CompoundFileWriter.h"
#include "storage/GsfLogCapture.h"
#include "storage/GsfPtr.h"
#include "storage/OleGuid.h"
#include "storage/PreadGsfInput.h"
#include "storage/StgError.h"

namespace {

const QString Source = QStringLiteral("Pelora.Storage");
constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 ReadChunk = 1 << 20;
// Streams this large stay in the file until read (the tour's pictures), so that opening a
// tour copies each picture once.
constexpr qint64 LargeStream = CompoundFileWriter::MiniStreamCutoff;

enum class Loading { Whole, LargeStreamsOnDemand };

QString withGsf(const QString& detail, const GsfLogCapture& log, const GError* error = nullptr) {
    QStringList parts;
    if (error && error->message) parts << QString::fromUtf8(error->message);
    if (!log.summary().isEmpty()) parts << log.summary();
    return parts.isEmpty() ? detail
                           : detail + QStringLiteral(" (libgsf : ") +
                                 parts.join(QStringLiteral(" ; ")) + QLatin1Char(')');
}

// A large stream left in the file: each read seeks and copies straight into the
// caller's array.
class GsfStreamSource final : public CompoundFile::StreamSource {
  public:
    GsfStreamSource(GsfPtr<GsfInput> input, QString what)
        : m_input(std::move(input)), m_what(std::move(what)) {}

    void read(qint64 pos, char* out, qint64 count) override {
        GsfLogCapture log;
        if (gsf_input_seek(m_input.get(), gsf_off_t(pos), G_SEEK_SET) ||
            !gsf_input_read(m_input.get(), size_t(count), reinterpret_cast<guint8*>(out)) ||
            log.problems() > 0)
            throw StgError::make(StgError::DocfileCorrupt, Source, withGsf(m_what, log));
    }

  private:
    GsfPtr<GsfInput> m_input;
    QString m_what;
};

// Reads the tree below `in`. `budget` is what the streams may still hold in all: a sound
// file never holds more stream bytes than its own size, so a damaged directory cannot
// make us allocate more than the file is worth.
void loadStorage(GsfInfile* in, CompoundFile::StorageNode& node, int depth, qint64& budget,
                 const QString& what, const GsfLogCapture& log, Loading loading) {
    if (depth > CompoundFile::MaxDepth)
        throw StgError::make(StgError::DocfileCorrupt, Source,
                             what + QStringLiteral(" : stockages imbriqués trop profondément"));
    if (GSF_IS_INFILE_MSOLE(in)) {
        guint8 classId[OleGuid::Size];
        if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(in), classId))
            node.classId = OleGuid::fromBytes(
                QByteArrayView(reinterpret_cast<const char*>(classId), OleGuid::Size));
    }
    const int count = gsf_infile_num_children(in);
    for (int i = 0; i < count; ++i) {
        const char* rawName = gsf_infile_name_by_index(in, i);
        const QString name = QString::fromUtf8(rawName ? rawName : "");
        GsfPtr<GsfInput> child(gsf_infile_child_by_index(in, i));
        if (!child)
            throw StgError::make(
                StgError::DocfileCorrupt, Source,
                withGsf(what + QStringLiteral(" : élément « %1 » illisible").arg(name), log));
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            auto storage = std::make_shared<CompoundFile::StorageNode>();
            storage->name = name;
            loadStorage(GSF_INFILE(child.get()), *storage, depth + 1, budget, what, log, loading);
            node.elements.emplace_back(std::move(storage));
            continue;
        }
        const gsf_off_t size = gsf_input_size(child.get());
        if (size < 0 || size > budget || size > CompoundFile::MaxStreamSize)
            throw StgError::make(
                StgError::DocfileCorrupt, Source,
                what + QStringLiteral(" : taille impossible pour le flux « %1 »").arg(name));
        budget -= size;
        auto stream = std::make_shared<CompoundFile::StreamNode>();
        stream->name = name;
        if (loading == Loading::LargeStreamsOnDemand && size >= LargeStream) {
            stream->sourceSize = size;
            stream->source = std::make_shared<GsfStreamSource>(
                std::move(child), what + QStringLiteral(" : flux « %1 » illisible").arg(name));
            node.elements.emplace_back(std::move(stream));
            continue;
        }
        stream->bytes.resize(qsizetype(size));
        for (qint64 done = 0; done < size;) {
            const qint64 n = qMin(ReadChunk, qint64(size) - done);
            if (!gsf_input_read(child.get(), size_t(n),
                                reinterpret_cast<guint8*>(stream->bytes.data() + done)))
                throw StgError::make(
                    StgError::DocfileCorrupt, Source,
                    withGsf(what + QStringLiteral(" : flux « %1 » illisible").arg(name), log));
            done += n;
        }
        node.elements.emplace_back(std::move(stream));
    }
}

std::shared_ptr<CompoundFile::StorageNode> load(GsfInput* source, const QString& what,
                                                Loading loading) {
    GsfLogCapture log;
    GError* rawError = nullptr;
    GsfPtr<GsfInfile> infile(gsf_infile_msole_new(source, &rawError));
    GErrorPtr error(rawError);
    if (!infile)
        throw StgError::make(StgError::DocfileCorrupt, Source, withGsf(what, log, error.get()));
    auto root = std::make_shared<CompoundFile::StorageNode>();
    qint64 budget = gsf_input_size(source);
    loadStorage(infile.get(), *root, 0, budget, what, log, loading);
    // libgsf drops or cuts what it cannot read and only says so in its log: a tree read
    // that way is not the file, and saving it again would lose the rest for good.
    if (log.problems() > 0)
        throw StgError::make(StgError::DocfileCorrupt, Source, withGsf(what, log));
    return root;
}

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
    for (const auto& element : elements) {
        const QString& name =
            std::visit([](const auto& node) -> const QString& { return node->name; }, element);
        if (name.compare(elementName, Qt::CaseInsensitive) == 0) return &element;
    }
    return nullptr;
}

CompoundFile::CompoundFile(QString path)
    : m_path(std::move(path)), m_root(std::make_shared<StorageNode>()) {
    m_root->name = QStringLiteral("Root Entry");
}

std::shared_ptr<CompoundFile> CompoundFile::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) throw StgError::make(StgError::FileNotFound, Source, path);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw StgError::make(StgError::AccessDenied, Source, path);
    // Tell "not ours" from "damaged" before libgsf has its say.
    if (file.read(8) != QByteArray(Signature, 8))
        throw StgError::make(StgError::InvalidHeader, Source, path);
    file.close();

    // Read with positioned reads, so that the pictures left in the file are copied once,
    // straight into the arrays that keep them.
    QString why;
    GsfPtr<GsfInput> input(PreadGsfInput::open(path, why));
    if (!input)
        throw StgError::make(StgError::ReadFault, Source,
                             path + QStringLiteral(" (") + why + QLatin1Char(')'));
    auto compound = std::make_shared<CompoundFile>(path);
    compound->m_root = load(input.get(), path, Loading::LargeStreamsOnDemand);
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

void CompoundFile::save() {
    // The new file is written beside the target and renamed over it once whole, so the
    // previous file stays intact until then.
    const QFileInfo target(m_path);
    if (!target.absoluteDir().exists())
        throw StgError::make(StgError::PathNotFound, Source, m_path);
    QFile temporary;
    for (int attempt = 0; attempt < 100 && !temporary.isOpen(); ++attempt) {
        temporary.setFileName(
            target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
            QString::number(QRandomGenerator::global()->generate() % 1000000, 36));
        temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!temporary.isOpen())
        throw StgError::make(
            StgError::AccessDenied, Source,
            m_path + QStringLiteral(" (") + temporary.errorString() + QLatin1Char(')'));
    const auto abandon = [&](qint32 code, QString why) {
        if (why.isEmpty()) why = temporary.errorString();
        temporary.close();
        temporary.remove();
        return StgError::make(code, Source, m_path + QStringLiteral(" (") + why + QLatin1Char(')'));
    };
    QString why;
    try {
        why = CompoundFileWriter(*m_root).write(temporary);
    } catch (const PeloramaError& e) {
        throw abandon(e.number(), e.description());
    }
    if (!why.isEmpty()) throw abandon(StgError::WriteFault, why);
    if (target.exists()) temporary.setPermissions(QFile::permissions(m_path));
    temporary.close();
    if (temporary.error() != QFileDevice::NoError) throw abandon(StgError::WriteFault, {});
    // rename() replaces the target in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(m_path).constData()) != 0)
        throw abandon(StgError::AccessDenied, QString::fromLocal8Bit(std::strerror(errno)));
    m_modified = false;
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
    if (!bytes.startsWith(QByteArray(Signature, 8)))
        throw StgError::make(StgError::InvalidHeader, Source);
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                                gsf_off_t(bytes.size()), FALSE));
    return load(input.get(), QStringLiteral("données en mémoire"), Loading::Whole);
}
