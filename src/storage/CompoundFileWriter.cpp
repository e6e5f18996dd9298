#include "storage/CompoundFileWriter.h"

#include <sys/uio.h>

#include <QFileDevice>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "storage/CompoundFileFormat.h"
#include "storage/OleGuid.h"
#include "storage/StgError.h"

using namespace CompoundFileFormat;

namespace {

constexpr int IdsPerSector = CompoundFileWriter::SectorSize / 4;
constexpr int DifatSlotsPerSector = IdsPerSector - 1;  // the last one links to the next
constexpr int EntriesPerSector = CompoundFileWriter::SectorSize / DirectoryEntrySize;

void put16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// Chains `count` consecutive units from `first` in an allocation table.
void chain(std::vector<quint32>& table, quint32 first, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? quint32(first + i + 1) : EndOfChain;
}

const char Zeros[CompoundFileWriter::SectorSize] = {};

// Sends pieces to a file with as few system calls as the system allows: one gathered
// write takes up to IOV_MAX pieces.
bool writeGathered(int fd, const std::vector<QByteArrayView>& pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (QByteArrayView piece : pieces)
        if (!piece.isEmpty())
            vectors.push_back({const_cast<char*>(piece.data()), std::size_t(piece.size())});
    std::size_t first = 0;
    while (first < vectors.size()) {
        const int count = int(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        ssize_t written = ::writev(fd, vectors.data() + first, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {  // no room and no reason given: never spin on it
            errno = EIO;
            return false;
        }
        // A short write leaves us inside a piece: skip what went out and go on from there.
        while (first < vectors.size() && std::size_t(written) >= vectors[first].iov_len)
            written -= ssize_t(vectors[first++].iov_len);
        if (written > 0) {
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + written;
            vectors[first].iov_len -= std::size_t(written);
        }
    }
    return true;
}

}  // namespace

int CompoundFileWriter::compareNames(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = QChar::toUpper(a[i].unicode());
        const char16_t y = QChar::toUpper(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

CompoundFileWriter::CompoundFileWriter(const CompoundTree::StorageNode& root) {
    Entry rootEntry;
    rootEntry.name = QStringLiteral("Root Entry");
    rootEntry.type = RootType;
    rootEntry.classId = root.classId;
    m_entries.push_back(rootEntry);
    addChildren(0, root);
    placeSectors();
}

quint32 CompoundFileWriter::addEntry(const CompoundTree::Element& element) {
    Entry entry;
    if (const auto* stream = std::get_if<std::shared_ptr<CompoundTree::StreamNode>>(&element)) {
        entry.name = (*stream)->name;
        entry.type = StreamType;
        entry.size = (*stream)->size();
        entry.stream = stream->get();
        entry.start = EndOfChain;
    } else {
        const auto& storage = std::get<std::shared_ptr<CompoundTree::StorageNode>>(element);
        entry.name = storage->name;
        entry.type = StorageType;
        entry.classId = storage->classId;
    }
    // The handles refuse such elements when they are made; this is the last line before
    // a bad name or size would spill into the neighbouring fields of the directory.
    if (const QString problem = CompoundTree::nameProblem(entry.name); !problem.isEmpty())
        throw StgError::make(StgError::InvalidName, QStringLiteral("Pelora.Storage"), problem);
    if (entry.size > CompoundTree::MaxStreamSize)
        throw StgError::make(StgError::MediumFull, QStringLiteral("Pelora.Storage"),
                             QStringLiteral("flux « %1 » trop grand").arg(entry.name));
    m_entries.push_back(entry);
    return quint32(m_entries.size() - 1);
}

void CompoundFileWriter::addChildren(quint32 parent, const CompoundTree::StorageNode& node) {
    if (node.elements.empty()) return;

    std::vector<quint32> children;
    children.reserve(node.elements.size());
    for (const auto& element : node.elements) children.push_back(addEntry(element));
    std::vector<quint32> sorted = children;
    std::stable_sort(sorted.begin(), sorted.end(), [this](quint32 a, quint32 b) {
        return compareNames(m_entries[a].name, m_entries[b].name) < 0;
    });
    // Built from the middle out, every level is full but perhaps the last; painting that
    // last level red, when it is not full, gives every path the same number of black
    // nodes.
    const qsizetype count = qsizetype(sorted.size());
    int levels = 0;
    while ((qsizetype(1) << levels) - 1 < count) ++levels;
    const bool full = (qsizetype(1) << levels) - 1 == count;
    m_entries[parent].child = linkSiblings(sorted, 0, count, 0, full ? -1 : levels - 1);

    for (std::size_t i = 0; i < children.size(); ++i) {
        if (const auto* storage =
                std::get_if<std::shared_ptr<CompoundTree::StorageNode>>(&node.elements[i]))
            addChildren(children[i], **storage);
    }
}

quint32 CompoundFileWriter::linkSiblings(std::vector<quint32>& sorted, qsizetype from, qsizetype to,
                                         int depth, int redDepth) {
    if (from >= to) return NoEntry;
    const qsizetype middle = from + (to - from) / 2;
    const quint32 id = sorted[middle];
    m_entries[id].red = depth == redDepth;
    m_entries[id].left = linkSiblings(sorted, from, middle, depth + 1, redDepth);
    m_entries[id].right = linkSiblings(sorted, middle + 1, to, depth + 1, redDepth);
    return id;
}

void CompoundFileWriter::placeSectors() {
    // Streams of the cutoff size and more take whole sectors, in directory order.
    qsizetype next = 0;
    qint64 miniBytes = 0;
    for (quint32 id = 1; id < m_entries.size(); ++id) {
        Entry& entry = m_entries[id];
        if (entry.type != StreamType || entry.size == 0) continue;
        if (entry.size >= MiniStreamCutoff) {
            entry.start = quint32(next);
            next += unitsFor(entry.size, SectorSize);
            m_bigStreams.push_back(id);
        } else {
            entry.start = quint32(miniBytes / MiniSectorSize);
            miniBytes += unitsFor(entry.size, MiniSectorSize) * MiniSectorSize;
            m_miniStreams.push_back(id);
        }
    }

    Entry& root = m_entries[0];
    root.size = miniBytes;
    root.start = miniBytes > 0 ? quint32(next) : EndOfChain;
    m_miniStreamSectors = unitsFor(miniBytes, SectorSize);
    next += m_miniStreamSectors;

    const qsizetype miniSectors = qsizetype(miniBytes / MiniSectorSize);
    m_miniFatSectors = unitsFor(qint64(miniSectors), IdsPerSector);
    m_miniFatStart = m_miniFatSectors > 0 ? quint32(next) : EndOfChain;
    next += m_miniFatSectors;

    m_directoryStart = quint32(next);
    m_directorySectors = unitsFor(qint64(m_entries.size()), EntriesPerSector);
    next += m_directorySectors;

    // The allocation table covers its own sectors and those of its extension.
    qsizetype fatSectors = 0;
    for (;;) {
        const qsizetype needed = unitsFor(qint64(next + fatSectors + m_difatSectors), IdsPerSector);
        const qsizetype extension = needed > HeaderDifatSlots
                                        ? unitsFor(needed - HeaderDifatSlots, DifatSlotsPerSector)
                                        : 0;
        if (needed == fatSectors && extension == m_difatSectors) break;
        fatSectors = needed;
        m_difatSectors = extension;
    }
    for (qsizetype i = 0; i < fatSectors; ++i) m_fatSectors.push_back(quint32(next + i));
    next += fatSectors;
    m_difatStart = m_difatSectors > 0 ? quint32(next) : EndOfChain;
    next += m_difatSectors;
    m_sectorCount = next;

    m_fat.assign(std::size_t(fatSectors) * IdsPerSector, FreeSector);
    for (quint32 id : m_bigStreams)
        chain(m_fat, m_entries[id].start, unitsFor(m_entries[id].size, SectorSize));
    if (m_miniStreamSectors > 0) chain(m_fat, root.start, m_miniStreamSectors);
    if (m_miniFatSectors > 0) chain(m_fat, m_miniFatStart, m_miniFatSectors);
    chain(m_fat, m_directoryStart, m_directorySectors);
    for (quint32 sector : m_fatSectors) m_fat[sector] = FatSector;
    for (qsizetype i = 0; i < m_difatSectors; ++i) m_fat[m_difatStart + i] = DifatSector;

    m_miniFat.assign(std::size_t(m_miniFatSectors) * IdsPerSector, FreeSector);
    for (quint32 id : m_miniStreams)
        chain(m_miniFat, m_entries[id].start, unitsFor(m_entries[id].size, MiniSectorSize));
}

QByteArray CompoundFileWriter::contentOf(const CompoundTree::StreamNode& stream) {
    QByteArray bytes(qsizetype(stream.size()), Qt::Uninitialized);
    stream.copyOut(0, bytes.data(), stream.size());
    return bytes;
}

qint64 CompoundFileWriter::fileSize() const {
    return qint64(m_sectorCount + 1) * SectorSize;
}

QByteArray CompoundFileWriter::header() const {
    QByteArray bytes(SectorSize, '\0');
    bytes.replace(0, 8, QByteArrayView(Signature, 8));
    put16(bytes, 0x18, 0x003E);  // minor version
    put16(bytes, 0x1A, 0x0003);  // major version: 512-byte sectors
    put16(bytes, 0x1C, 0xFFFE);  // byte order
    put16(bytes, 0x1E, 9);       // sector size 2^9
    put16(bytes, 0x20, 6);       // mini sector size 2^6
    put32(bytes, 0x2C, quint32(m_fatSectors.size()));
    put32(bytes, 0x30, m_directoryStart);
    put32(bytes, 0x38, quint32(MiniStreamCutoff));
    put32(bytes, 0x3C, m_miniFatStart);
    put32(bytes, 0x40, quint32(m_miniFatSectors));
    put32(bytes, 0x44, m_difatStart);
    put32(bytes, 0x48, quint32(m_difatSectors));
    for (int i = 0; i < HeaderDifatSlots; ++i)
        put32(bytes, 0x4C + 4 * i,
              std::size_t(i) < m_fatSectors.size() ? m_fatSectors[i] : FreeSector);
    return bytes;
}

QByteArray CompoundFileWriter::miniStream() const {
    QByteArray bytes;
    bytes.reserve(m_miniStreamSectors * SectorSize);
    for (quint32 id : m_miniStreams) {
        const CompoundTree::StreamNode& stream = *m_entries[id].stream;
        bytes.append(contentOf(stream));
        bytes.append(unitsFor(stream.size(), MiniSectorSize) * MiniSectorSize - stream.size(),
                     '\0');
    }
    bytes.append(m_miniStreamSectors * SectorSize - bytes.size(), '\0');
    return bytes;
}

QByteArray CompoundFileWriter::directory() const {
    QByteArray bytes(m_directorySectors * SectorSize, '\0');
    for (qsizetype id = 0; id < m_directorySectors * EntriesPerSector; ++id) {
        const qsizetype at = id * DirectoryEntrySize;
        if (std::size_t(id) >= m_entries.size()) {
            // An unused slot links nowhere.
            put32(bytes, at + 0x44, NoEntry);
            put32(bytes, at + 0x48, NoEntry);
            put32(bytes, at + 0x4C, NoEntry);
            continue;
        }
        const Entry& entry = m_entries[std::size_t(id)];
        for (qsizetype i = 0; i < entry.name.size(); ++i)
            put16(bytes, at + 2 * i, entry.name[i].unicode());
        put16(bytes, at + 0x40, quint16((entry.name.size() + 1) * 2));
        bytes[at + 0x42] = char(entry.type);
        bytes[at + 0x43] = entry.red ? 0 : 1;
        put32(bytes, at + 0x44, entry.left);
        put32(bytes, at + 0x48, entry.right);
        put32(bytes, at + 0x4C, entry.child);
        if (!entry.classId.isNull()) bytes.replace(at + 0x50, 16, OleGuid::toBytes(entry.classId));
        put32(bytes, at + 0x74, entry.start);
        put32(bytes, at + 0x78, quint32(entry.size));
    }
    return bytes;
}

QByteArray CompoundFileWriter::table(const std::vector<quint32>& ids, qsizetype sectors) const {
    QByteArray bytes(sectors * SectorSize, '\0');
    for (std::size_t i = 0; i < ids.size(); ++i) put32(bytes, qsizetype(4 * i), ids[i]);
    return bytes;
}

QByteArray CompoundFileWriter::difatSectors() const {
    QByteArray bytes(m_difatSectors * SectorSize, '\0');
    std::size_t fat = HeaderDifatSlots;
    for (qsizetype sector = 0; sector < m_difatSectors; ++sector) {
        const qsizetype at = sector * SectorSize;
        for (int slot = 0; slot < DifatSlotsPerSector; ++slot, ++fat)
            put32(bytes, at + 4 * slot, fat < m_fatSectors.size() ? m_fatSectors[fat] : FreeSector);
        put32(bytes, at + 4 * DifatSlotsPerSector,
              sector + 1 < m_difatSectors ? quint32(m_difatStart + sector + 1) : EndOfChain);
    }
    return bytes;
}

namespace {

// One run of the file's bytes: in memory, or in a source read only as it goes out.
struct Piece {
    QByteArrayView bytes;
    const CompoundTree::Chunk* chunk = nullptr;  // bytes left in a source
    CompoundTree::StreamSource* source = nullptr;
    qint64 count = 0;
};

// Sends pieces out in order. Bytes still in a source are read into one staging buffer
// of bounded size, and what is gathered goes out each time the buffer is full, so that
// a save never holds more than that of the pictures it copies from the old file.
class PieceWriter {
  public:
    explicit PieceWriter(QIODevice& device) : m_device(device) {
        auto* file = qobject_cast<QFileDevice*>(&device);
        if (file && file->handle() >= 0 && (file->openMode() & QIODevice::Unbuffered))
            m_fd = file->handle();
    }

    bool add(const Piece& piece) {
        if (!piece.chunk && !piece.source) {
            if (!piece.bytes.isEmpty()) m_batch.push_back(piece.bytes);
            return true;
        }
        for (qint64 done = 0; done < piece.count;) {
            if (m_used == StagingSize && !flush()) return false;
            if (m_staging.isEmpty()) m_staging.resize(StagingSize);
            const qint64 n = qMin(piece.count - done, StagingSize - m_used);
            char* to = m_staging.data() + m_used;
            if (piece.chunk)
                piece.chunk->copyOut(done, to, n);
            else
                piece.source->read(done, to, n);
            m_batch.emplace_back(to, n);
            m_used += n;
            done += n;
        }
        return true;
    }

    bool flush() {
        const bool sent = m_fd >= 0 ? writeGathered(m_fd, m_batch) : writeEach();
        m_batch.clear();
        m_used = 0;
        return sent;
    }

  private:
    static constexpr qint64 StagingSize = 4 << 20;

    bool writeEach() {
        for (QByteArrayView piece : m_batch) {
            for (QByteArrayView left = piece; !left.isEmpty();) {
                const qint64 n = m_device.write(left.data(), left.size());
                if (n <= 0) {
                    errno = EIO;
                    return false;
                }
                left = left.sliced(n);
            }
        }
        return true;
    }

    QIODevice& m_device;
    int m_fd = -1;
    std::vector<QByteArrayView> m_batch;
    QByteArray m_staging;
    qint64 m_used = 0;
};

}  // namespace

int CompoundFileWriter::write(QIODevice& device) const {
    // The tables are small next to the streams and are built whole before anything goes
    // out; the streams' own bytes are sent from where they are.
    const QByteArray head = header();
    const QByteArray mini = miniStream();
    const QByteArray miniFat = table(m_miniFat, m_miniFatSectors);
    const QByteArray dir = directory();
    const QByteArray fat = table(m_fat, qsizetype(m_fatSectors.size()));
    const QByteArray difat = difatSectors();

    PieceWriter out(device);
    const auto sent = [&](const Piece& piece) { return out.add(piece); };
    if (!sent({head})) return errno;
    for (quint32 id : m_bigStreams) {
        const CompoundTree::StreamNode& stream = *m_entries[id].stream;
        if (stream.source) {
            if (!sent({{}, nullptr, stream.source.get(), stream.sourceSize})) return errno;
        } else {
            if (!sent({stream.bytes})) return errno;
            for (const CompoundTree::Chunk& chunk : stream.tail)
                if (!sent(chunk.source ? Piece{{}, &chunk, nullptr, chunk.count}
                                       : Piece{chunk.bytes}))
                    return errno;
        }
        const qint64 padding = unitsFor(stream.size(), SectorSize) * SectorSize - stream.size();
        if (!sent({QByteArrayView(Zeros, qsizetype(padding))})) return errno;
    }
    for (const QByteArray* table : {&mini, &miniFat, &dir, &fat, &difat})
        if (!sent({*table})) return errno;
    return out.flush() ? 0 : errno;
}
