#include "storage/CompoundFileReader.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "storage/CompoundFileFormat.h"
#include "storage/FileDamage.h"
#include "storage/OleGuid.h"
#include "storage/StgError.h"

using namespace CompoundFileFormat;

namespace {

// What a person is told, by the part of the container that fails.
QString headerPart() {
    return QStringLiteral("en-tête illisible");
}
QString truncatedPart() {
    return QStringLiteral("fichier tronqué");
}
QString tablePart() {
    return QStringLiteral("table d'allocation illisible");
}
QString directoryPart() {
    return QStringLiteral("répertoire illisible");
}
QString smallStreamsPart() {
    return QStringLiteral("zone des petits flux illisible");
}
QString elementPart() {
    return QStringLiteral("élément illisible");
}

quint16 u16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}
quint32 u32(const char* at) {
    return qFromLittleEndian<quint32>(at);
}
quint64 u64(const char* at) {
    return qFromLittleEndian<quint64>(at);
}

// A piece of a stream: `length` bytes at `filePos` in the file, `streamPos` in the stream.
struct Piece {
    qint64 filePos;
    qint64 streamPos;
    qint64 length;
};

void addPiece(std::vector<Piece>& pieces, qint64 filePos, qint64 length) {
    if (!pieces.empty() && pieces.back().filePos + pieces.back().length == filePos) {
        pieces.back().length += length;
        return;
    }
    const qint64 streamPos = pieces.empty() ? 0 : pieces.back().streamPos + pieces.back().length;
    pieces.push_back({filePos, streamPos, length});
}

// What a stream read from a file that another program wrote over since it was opened
// throws: its bytes are no longer those the tour was opened with.
PeloramaError fileChanged() {
    return PeloramaError(ErrNo::FileChanged, QStringLiteral("Pelora.Storage"),
                         QStringLiteral("Le fichier du tour a été modifié par un autre programme "
                                        "depuis son ouverture : rouvrez-le pour en voir les "
                                        "images."));
}

// The allocation table and the sectors already taken, kept while the tour is open: a large
// stream's chain is followed as far as its bytes are read, so that opening a tour does not
// go through every sector of every picture. A sector taken twice is found by whichever
// chain reaches it second.
//
// The table's own sectors are read when a chain first needs one of their entries: a tour's
// table is about a hundredth of its file, and opening it needs only the few that describe the
// directory and the small streams. Its array is allocated whole but only written where
// read, so the memory of the parts never read is never touched.
struct SectorMap {
    std::shared_ptr<const ByteSource> source;
    std::vector<quint32> fatSectors;  // where the table's sectors lie, in order
    QByteArray fat;
    std::vector<bool> fatLoaded;  // by table sector
    std::vector<bool> claimed;
    qint64 sectorSize = 512;
    qint64 sectorCount = 0;
    qint64 fileSize = 0;
    std::mutex mutex;  // for the claims of chains followed on several threads

    qint64 offsetOf(quint32 sector) const { return (qint64(sector) + 1) * sectorSize; }
    // Throws when the table's sector cannot be read any more: the file was cut short
    // since it was opened (its sectors were checked to lie within it then).
    quint32 next(quint32 sector) {
        const qint64 at = qint64(sector) * 4;
        if (at + 4 > fat.size()) return NoEntry;
        const std::size_t tableSector = std::size_t(at / sectorSize);
        if (!fatLoaded[tableSector]) {
            if (!source->read(offsetOf(fatSectors[tableSector]),
                              fat.data() + qint64(tableSector) * sectorSize, sectorSize)) {
                if (source->changed()) throw fileChanged();
                throw FileDamage(
                    tablePart(),
                    QStringLiteral("secteur de table %1 coupé").arg(fatSectors[tableSector]));
            }
            fatLoaded[tableSector] = true;
        }
        return u32(fat.constData() + at);
    }
    // Takes a sector for one use; empty when it went well, otherwise why not.
    QString claim(quint32 sector) {
        if (qint64(sector) >= sectorCount)
            return QStringLiteral("secteur %1 hors du fichier").arg(sector);
        if (claimed[sector]) return QStringLiteral("secteur %1 employé deux fois").arg(sector);
        claimed[sector] = true;
        return {};
    }
};

// A large stream left in the file, read piece by piece straight into the caller's array;
// its chain is followed, and its sectors taken, as far as what has been read.
class ChainedStreamSource final : public CompoundTree::StreamSource {
  public:
    ChainedStreamSource(std::shared_ptr<const ByteSource> source, std::shared_ptr<SectorMap> map,
                        quint32 start, qint64 size, QString name, quint32 entry)
        : m_source(std::move(source)),
          m_map(std::move(map)),
          m_next(start),
          m_size(size),
          m_name(std::move(name)),
          m_entry(entry) {}

    void read(qint64 pos, char* out, qint64 count) override {
        std::lock_guard lock(m_mutex);
        if (const QString problem = reach(pos + count); !problem.isEmpty())
            throw FileDamage(elementPart(), describe(problem));
        auto piece = std::upper_bound(m_pieces.begin(), m_pieces.end(), pos,
                                      [](qint64 at, const Piece& p) { return at < p.streamPos; });
        Q_ASSERT(piece != m_pieces.begin());
        --piece;
        while (count > 0) {
            if (piece == m_pieces.end()) fail();
            const qint64 offset = pos - piece->streamPos;
            const qint64 n = qMin(count, piece->length - offset);
            if (!m_source->read(piece->filePos + offset, out, n)) fail();
            out += n;
            pos += n;
            count -= n;
            ++piece;
        }
    }

    // Follows the chain over the stream's first `end` bytes; empty when it went well,
    // otherwise why not (and the same again at every later read).
    QString reach(qint64 end) {
        if (!m_problem.isEmpty() || m_reached >= end) return m_problem;
        std::lock_guard lock(m_map->mutex);
        const qint64 wanted = unitsFor(quint64(m_size), m_map->sectorSize);
        while (m_reached < end) {
            // The table is looked up only to go further than the sector taken last, and
            // before anything changes, so that a table that cannot be read leaves the
            // chain as it was.
            if (!m_nextKnown) {
                m_next = m_map->next(m_next);
                m_nextKnown = true;
            }
            const qint64 taken = m_reached / m_map->sectorSize;
            if (m_next == EndOfChain) {
                m_problem =
                    QStringLiteral("chaîne de %1 secteurs au lieu de %2").arg(taken).arg(wanted);
                break;
            }
            if (QString problem = m_map->claim(m_next); !problem.isEmpty()) {
                m_problem = std::move(problem);
                break;
            }
            const qint64 length = qMin(m_map->sectorSize, m_size - m_reached);
            if (m_map->offsetOf(m_next) + length > m_map->fileSize) {
                m_problem = QStringLiteral("au-delà de la fin du fichier");
                break;
            }
            addPiece(m_pieces, m_map->offsetOf(m_next), length);
            m_reached += length;
            m_nextKnown = false;
        }
        // A stream refused owns nothing: the sectors it took are left to the chain they
        // belong to, whichever is read first.
        if (!m_problem.isEmpty()) {
            for (const Piece& piece : m_pieces)
                for (qint64 at = piece.filePos; at < piece.filePos + piece.length;
                     at += m_map->sectorSize)
                    m_map->claimed[std::size_t(at / m_map->sectorSize - 1)] = false;
            m_pieces.clear();
        }
        return m_problem;
    }

    QString describe(const QString& problem) const {
        return QStringLiteral("flux « %1 » (entrée %2) : %3").arg(m_name).arg(m_entry).arg(problem);
    }

  private:
    [[noreturn]] void fail() const {
        if (m_source->changed()) throw fileChanged();
        throw FileDamage(
            elementPart(),
            QStringLiteral("flux « %1 » : le fichier ne le contient plus").arg(m_name));
    }

    std::shared_ptr<const ByteSource> m_source;
    std::shared_ptr<SectorMap> m_map;
    std::mutex m_mutex;  // a picture read on two threads at once
    quint32 m_next;      // the chain's next sector, or the one taken last
    bool m_nextKnown = true;
    qint64 m_reached = 0;
    const qint64 m_size;
    std::vector<Piece> m_pieces;
    QString m_problem;
    QString m_name;
    quint32 m_entry;
};

// A stream whose chain is broken: the rest of the file may still be sound, and only the
// reader of this stream knows what its loss means.
class DamagedStreamSource final : public CompoundTree::StreamSource {
  public:
    explicit DamagedStreamSource(QString detail) : m_detail(std::move(detail)) {}
    void read(qint64, char*, qint64) override { throw FileDamage(elementPart(), m_detail); }

  private:
    QString m_detail;
};

// Beyond this, a small-stream area (which a hostile header may stretch to the file's
// size) is read stream by stream.
constexpr quint64 MaxSmallAreaInMemory = 64 << 20;

class Reader {
  public:
    Reader(std::shared_ptr<const ByteSource> source, CompoundFileReader::Loading loading)
        : m_source(std::move(source)), m_fileSize(m_source->size()), m_loading(loading) {}

    std::shared_ptr<CompoundTree::StorageNode> run() {
        readHeader();
        readAllocationTable();
        readDirectory();
        readSmallStreamArea();
        return readTree();
    }

  private:
    // ---- the header ----

    void readHeader() {
        char header[HeaderSize];
        if (m_fileSize < 8 || !m_source->read(0, header, 8) ||
            QByteArrayView(header, 8) != QByteArrayView(Signature, 8))
            throw StgError::make(StgError::InvalidHeader, QStringLiteral("Pelora.Storage"));
        if (m_fileSize < HeaderSize || !m_source->read(0, header, HeaderSize))
            throw FileDamage(truncatedPart(),
                             QStringLiteral("%1 octets, moins que l'en-tête").arg(m_fileSize));
        const quint16 major = u16(header + 0x1A);
        const quint16 sectorShift = u16(header + 0x1E);
        if (u16(header + 0x1C) != 0xFFFE)
            throw FileDamage(headerPart(), QStringLiteral("ordre des octets inconnu"));
        if (!(major == 3 && sectorShift == 9) && !(major == 4 && sectorShift == 12))
            throw FileDamage(headerPart(),
                             QStringLiteral("version %1 avec des secteurs de 2^%2 octets")
                                 .arg(major)
                                 .arg(sectorShift));
        if (u16(header + 0x20) != 6 || u32(header + 0x38) != MiniStreamCutoff)
            throw FileDamage(headerPart(), QStringLiteral("petits secteurs non standard"));
        m_version4 = major == 4;
        m_sectorSize = qint64(1) << sectorShift;
        if (m_fileSize < m_sectorSize)
            throw FileDamage(truncatedPart(), QStringLiteral("%1 octets, moins qu'un secteur de %2")
                                                  .arg(m_fileSize)
                                                  .arg(m_sectorSize));
        m_sectorCount = qMin<qint64>(unitsFor(quint64(m_fileSize - m_sectorSize), m_sectorSize),
                                     qint64(MaxRegularSector) + 1);
        m_map->sectorSize = m_sectorSize;
        m_map->sectorCount = m_sectorCount;
        m_map->fileSize = m_fileSize;
        m_map->claimed.assign(std::size_t(m_sectorCount), false);

        m_fatSectorCount = u32(header + 0x2C);
        m_firstDirectorySector = u32(header + 0x30);
        m_firstMiniFatSector = u32(header + 0x3C);
        m_firstDifatSector = u32(header + 0x44);
        for (int i = 0; i < HeaderDifatSlots; ++i) m_headerDifat[i] = u32(header + 0x4C + 4 * i);
    }

    // ---- sectors and chains ----

    qint64 offsetOf(quint32 sector) const { return m_map->offsetOf(sector); }

    // Takes a sector for one use; empty when it lies outside the file or is already taken.
    QString claim(quint32 sector) { return m_map->claim(sector); }

    quint32 nextInChain(quint32 sector) { return m_map->next(sector); }

    // Follows a chain of the allocation table from `start`, taking each sector, until its
    // end or until `wanted` sectors (all of them when negative). Empty when it went well;
    // otherwise why not.
    QString walk(quint32 start, qint64 wanted, qint64 most, std::vector<quint32>& sectors) {
        if (wanted > m_sectorCount)
            return QStringLiteral("%1 secteurs demandés, le fichier en a %2")
                .arg(wanted)
                .arg(m_sectorCount);
        for (quint32 sector = start; wanted < 0 || qint64(sectors.size()) < wanted;
             sector = nextInChain(sector)) {
            if (sector == EndOfChain) {
                if (wanted < 0) break;
                return QStringLiteral("chaîne de %1 secteurs au lieu de %2")
                    .arg(sectors.size())
                    .arg(wanted);
            }
            if (qint64(sectors.size()) >= most)
                return QStringLiteral("chaîne de plus de %1 secteurs").arg(most);
            if (const QString problem = claim(sector); !problem.isEmpty()) return problem;
            sectors.push_back(sector);
        }
        return {};
    }

    // The sectors' bytes one after the other, read in as few pieces as they allow.
    QByteArray readSectors(const std::vector<quint32>& sectors) const {
        QByteArray bytes(qsizetype(sectors.size()) * m_sectorSize, Qt::Uninitialized);
        for (std::size_t i = 0; i < sectors.size();) {
            std::size_t j = i + 1;
            while (j < sectors.size() && sectors[j] == sectors[j - 1] + 1) ++j;
            const qint64 length = qint64(j - i) * m_sectorSize;
            if (offsetOf(sectors[i]) + length > m_fileSize ||
                !m_source->read(offsetOf(sectors[i]), bytes.data() + qint64(i) * m_sectorSize,
                                length))
                throw FileDamage(truncatedPart(),
                                 QStringLiteral("secteurs %1 à %2 au-delà de la fin du fichier")
                                     .arg(sectors[i])
                                     .arg(sectors[j - 1]));
            i = j;
        }
        return bytes;
    }

    // ---- the allocation table and its extension ----

    void readAllocationTable() {
        if (m_fatSectorCount == 0 || qint64(m_fatSectorCount) > m_sectorCount)
            throw FileDamage(tablePart(), QStringLiteral("%1 secteurs de table pour %2 secteurs")
                                              .arg(m_fatSectorCount)
                                              .arg(m_sectorCount));
        std::vector<quint32> fatSectors;
        fatSectors.reserve(m_fatSectorCount);
        for (int i = 0; i < HeaderDifatSlots && fatSectors.size() < m_fatSectorCount; ++i)
            fatSectors.push_back(m_headerDifat[i]);

        const qint64 idsPerSector = m_sectorSize / 4;
        std::vector<char> difat(static_cast<std::size_t>(m_sectorSize));
        for (quint32 sector = m_firstDifatSector; fatSectors.size() < m_fatSectorCount;
             sector = u32(difat.data() + m_sectorSize - 4)) {
            if (sector == EndOfChain || sector == NoEntry)
                throw FileDamage(
                    tablePart(),
                    QStringLiteral("extension arrêtée après %1 secteurs de table sur %2")
                        .arg(fatSectors.size())
                        .arg(m_fatSectorCount));
            if (const QString problem = claim(sector); !problem.isEmpty())
                throw FileDamage(tablePart(), QStringLiteral("extension : ") + problem);
            if (!m_source->read(offsetOf(sector), difat.data(), m_sectorSize))
                throw FileDamage(truncatedPart(),
                                 QStringLiteral("secteur d'extension %1 coupé").arg(sector));
            for (qint64 i = 0; i < idsPerSector - 1 && fatSectors.size() < m_fatSectorCount; ++i)
                fatSectors.push_back(u32(difat.data() + 4 * i));
        }
        for (quint32 sector : fatSectors) {
            if (const QString problem = claim(sector); !problem.isEmpty())
                throw FileDamage(tablePart(), problem);
        }
        // Checked now, read when needed: a table cut short is damage found at the open.
        for (quint32 sector : fatSectors)
            if (offsetOf(sector) + m_sectorSize > m_fileSize)
                throw FileDamage(
                    truncatedPart(),
                    QStringLiteral("secteur de table %1 au-delà de la fin du fichier").arg(sector));
        m_map->source = m_source;
        m_map->fat = QByteArray(qsizetype(fatSectors.size()) * m_sectorSize, Qt::Uninitialized);
        m_map->fatLoaded.assign(fatSectors.size(), false);
        m_map->fatSectors = std::move(fatSectors);
    }

    // ---- the directory ----

    void readDirectory() {
        std::vector<quint32> sectors;
        const qint64 most = CompoundFileReader::MaxEntries * DirectoryEntrySize / m_sectorSize;
        if (const QString problem = walk(m_firstDirectorySector, -1, most, sectors);
            !problem.isEmpty())
            throw FileDamage(directoryPart(), problem);
        if (sectors.empty()) throw FileDamage(directoryPart(), QStringLiteral("aucun secteur"));
        m_directory = readSectors(sectors);
        m_entryCount = m_directory.size() / DirectoryEntrySize;
        m_visited.assign(std::size_t(m_entryCount), false);
        if (type(0) != RootType)
            throw FileDamage(directoryPart(),
                             QStringLiteral("la première entrée n'est pas la racine"));
        m_visited[0] = true;
    }

    const char* entry(quint32 id) const {
        return m_directory.constData() + qint64(id) * DirectoryEntrySize;
    }
    quint8 type(quint32 id) const { return quint8(entry(id)[0x42]); }
    quint32 left(quint32 id) const { return u32(entry(id) + 0x44); }
    quint32 right(quint32 id) const { return u32(entry(id) + 0x48); }
    quint32 child(quint32 id) const { return u32(entry(id) + 0x4C); }
    QUuid classId(quint32 id) const {
        return OleGuid::fromBytes(QByteArrayView(entry(id) + 0x50, OleGuid::Size));
    }
    quint32 startSector(quint32 id) const { return u32(entry(id) + 0x74); }
    // Version 3 files keep sizes in 32 bits; what follows may be left over from old writers.
    quint64 streamSize(quint32 id) const {
        return m_version4 ? u64(entry(id) + 0x78) : u32(entry(id) + 0x78);
    }

    // A tour names the records of every slide alike ("data", "balloon"...): a name met
    // lately is shared rather than decoded, checked and allocated once per slide.
    QString nameOf(quint32 id) {
        const quint16 bytes = u16(entry(id) + 0x40);
        if (bytes < 2 || bytes > 64 || bytes % 2)
            throw FileDamage(directoryPart(),
                             QStringLiteral("entrée %1 : longueur de nom %2").arg(id).arg(bytes));
        const qsizetype length = bytes / 2 - 1;
        const auto sameUnits = [&](const QString& known) {
            if (known.size() != length) return false;
            for (qsizetype i = 0; i < length; ++i)
                if (known[i].unicode() != u16(entry(id) + 2 * i)) return false;
            return true;
        };
        for (const QString& known : m_recentNames)
            if (sameUnits(known)) return known;
        QString name(length, Qt::Uninitialized);
        for (qsizetype i = 0; i < length; ++i) name[i] = QChar(u16(entry(id) + 2 * i));
        if (const QString problem = CompoundTree::nameProblem(name); !problem.isEmpty())
            throw FileDamage(directoryPart(),
                             QStringLiteral("entrée %1 : %2").arg(id).arg(problem));
        m_recentNames[m_nextRecentName] = name;
        m_nextRecentName = (m_nextRecentName + 1) % m_recentNames.size();
        return name;
    }

    // ---- the small-stream area ----

    void readSmallStreamArea() {
        m_smallAreaSize = streamSize(0);
        if (m_smallAreaSize == 0) return;
        if (m_smallAreaSize > quint64(m_fileSize))
            throw FileDamage(smallStreamsPart(),
                             QStringLiteral("%1 octets annoncés").arg(m_smallAreaSize));
        if (const QString problem = walk(startSector(0), unitsFor(m_smallAreaSize, m_sectorSize),
                                         m_sectorCount, m_smallAreaSectors);
            !problem.isEmpty())
            throw FileDamage(smallStreamsPart(), problem);
        std::vector<quint32> tableSectors;
        if (m_firstMiniFatSector != EndOfChain) {
            if (const QString problem = walk(m_firstMiniFatSector, -1, m_sectorCount, tableSectors);
                !problem.isEmpty())
                throw FileDamage(smallStreamsPart(), QStringLiteral("table : ") + problem);
        }
        m_miniFat = readSectors(tableSectors);
        m_smallSectorCount =
            qMin<qint64>(unitsFor(m_smallAreaSize, MiniSectorSize), m_miniFat.size() / 4);
        m_smallClaimed.assign(std::size_t(m_smallSectorCount), false);
        // A tour keeps every slide's records there, a few small streams each: read at
        // once, they cost one read instead of one per stream. An area cut short by the
        // file's end is read stream by stream, so that only the streams it loses are.
        if (m_smallAreaSize <= MaxSmallAreaInMemory) {
            try {
                m_smallArea = readSectors(m_smallAreaSectors);
            } catch (const FileDamage&) {
                // left empty
            }
        }
    }

    // Where a small stream's bytes lie, in the file or, when `inArea`, in the small-stream
    // area; empty when it went well.
    QString smallStreamPieces(quint32 start, qint64 size, bool inArea, std::vector<Piece>& pieces) {
        const qint64 wanted = unitsFor(quint64(size), MiniSectorSize);
        if (wanted > m_smallSectorCount)
            return QStringLiteral("%1 petits secteurs demandés, la zone en a %2")
                .arg(wanted)
                .arg(m_smallSectorCount);
        quint32 sector = start;
        for (qint64 taken = 0; taken < wanted; ++taken) {
            if (sector == EndOfChain)
                return QStringLiteral("chaîne de %1 petits secteurs au lieu de %2")
                    .arg(taken)
                    .arg(wanted);
            if (qint64(sector) >= m_smallSectorCount)
                return QStringLiteral("petit secteur %1 hors de la zone").arg(sector);
            if (m_smallClaimed[sector])
                return QStringLiteral("petit secteur %1 employé deux fois").arg(sector);
            m_smallClaimed[sector] = true;
            const qint64 areaPos = qint64(sector) * MiniSectorSize;
            const qint64 filePos =
                inArea ? areaPos
                       : offsetOf(m_smallAreaSectors[std::size_t(areaPos / m_sectorSize)]) +
                             areaPos % m_sectorSize;
            addPiece(pieces, filePos, qMin(MiniSectorSize, size - taken * MiniSectorSize));
            sector = u32(m_miniFat.constData() + qint64(sector) * 4);
        }
        return {};
    }

    // ---- the tree ----

    std::shared_ptr<CompoundTree::StorageNode> readTree() {
        auto root = std::make_shared<CompoundTree::StorageNode>();
        root->name = QStringLiteral("Root Entry");
        root->classId = classId(0);
        struct Pending {
            CompoundTree::StorageNode* node;
            quint32 firstChild;
            int depth;
        };
        std::vector<Pending> pending{{root.get(), child(0), 0}};
        std::vector<quint32> path;  // the way down the sibling tree being walked
        while (!pending.empty()) {
            const Pending storage = pending.back();
            pending.pop_back();
            // As written, to find two elements of one name.
            std::vector<QString> names;
            // Siblings come in the format's order (shorter names first, then by letters
            // without regard to case) in every file written as the format says; names
            // strictly in that order cannot repeat one another.
            bool inOrder = true;
            // Siblings in tree order, which is name order: the order the platform lists them.
            for (quint32 id = storage.firstChild; id != NoEntry || !path.empty();) {
                while (id != NoEntry) {
                    visit(id);
                    path.push_back(id);
                    id = left(id);
                }
                id = path.back();
                path.pop_back();
                const QString name = nameOf(id);
                if (inOrder && !names.empty()) {
                    const QString& before = names.back();
                    inOrder = before.size() < name.size() ||
                              (before.size() == name.size() &&
                               before.compare(name, Qt::CaseInsensitive) < 0);
                }
                names.push_back(name);
                if (type(id) == StorageType) {
                    if (storage.depth >= CompoundTree::MaxDepth)
                        throw FileDamage(
                            directoryPart(),
                            QStringLiteral("stockages imbriqués sur plus de %1 niveaux")
                                .arg(CompoundTree::MaxDepth));
                    auto child = std::make_shared<CompoundTree::StorageNode>();
                    child->name = name;
                    child->classId = classId(id);
                    pending.push_back({child.get(), this->child(id), storage.depth + 1});
                    storage.node->elements.emplace_back(std::move(child));
                } else {
                    storage.node->elements.emplace_back(streamNode(id, name));
                }
                id = right(id);
            }
            if (!inOrder) throwIfANameRepeats(names);
        }
        return root;
    }

    // Sorted case-folded, a name given twice sits beside itself; cheaper than hashing
    // every name.
    static void throwIfANameRepeats(const std::vector<QString>& names) {
        std::vector<std::pair<QString, QString>> folded;
        folded.reserve(names.size());
        for (const QString& name : names) folded.emplace_back(name.toCaseFolded(), name);
        std::sort(folded.begin(), folded.end());
        if (const auto twice =
                std::adjacent_find(folded.begin(), folded.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; });
            twice != folded.end())
            throw FileDamage(directoryPart(),
                             QStringLiteral("deux éléments nommés « %1 »").arg(twice->second));
    }

    void visit(quint32 id) {
        if (qint64(id) >= m_entryCount)
            throw FileDamage(
                directoryPart(),
                QStringLiteral("lien vers l'entrée %1 sur %2").arg(id).arg(m_entryCount));
        if (m_visited[id])
            throw FileDamage(directoryPart(),
                             QStringLiteral("entrée %1 atteinte deux fois").arg(id));
        m_visited[id] = true;
        if (type(id) != StorageType && type(id) != StreamType)
            throw FileDamage(directoryPart(),
                             QStringLiteral("entrée %1 de type %2").arg(id).arg(type(id)));
    }

    std::shared_ptr<CompoundTree::StreamNode> streamNode(quint32 id, const QString& name) {
        auto stream = std::make_shared<CompoundTree::StreamNode>();
        stream->name = name;
        const quint64 size = streamSize(id);
        if (size == 0) return stream;
        const auto damaged = [&](const QString& why) {
            // Never larger than the file: whoever reads it sizes a buffer by it first.
            stream->sourceSize = qint64(qMin<quint64>(
                size, quint64(qMin<qint64>(m_fileSize, CompoundTree::MaxStreamSize))));
            stream->source = std::make_shared<DamagedStreamSource>(
                QStringLiteral("flux « %1 » (entrée %2) : %3").arg(name).arg(id).arg(why));
            return stream;
        };
        if (size > quint64(CompoundTree::MaxStreamSize))
            return damaged(QStringLiteral("taille de %1 octets").arg(size));

        std::vector<Piece> pieces;
        if (qint64(size) < MiniStreamCutoff) {
            const bool inArea = !m_smallArea.isEmpty();
            if (const QString problem =
                    smallStreamPieces(startSector(id), qint64(size), inArea, pieces);
                !problem.isEmpty())
                return damaged(problem);
            if (inArea) {
                stream->bytes.resize(qsizetype(size));
                for (const Piece& piece : pieces)
                    std::memcpy(stream->bytes.data() + piece.streamPos,
                                m_smallArea.constData() + piece.filePos, size_t(piece.length));
                return stream;
            }
        } else {
            const qint64 wanted = unitsFor(size, m_sectorSize);
            if (wanted > m_sectorCount)
                return damaged(QStringLiteral("%1 secteurs demandés, le fichier en a %2")
                                   .arg(wanted)
                                   .arg(m_sectorCount));
            auto chained = std::make_shared<ChainedStreamSource>(m_source, m_map, startSector(id),
                                                                 qint64(size), name, id);
            if (m_loading == CompoundFileReader::Loading::LargeStreamsOnDemand) {
                stream->sourceSize = qint64(size);
                stream->source = std::move(chained);
                return stream;
            }
            if (const QString problem = chained->reach(qint64(size)); !problem.isEmpty())
                return damaged(problem);
            stream->bytes.resize(qsizetype(size));
            try {
                chained->read(0, stream->bytes.data(), qint64(size));
            } catch (const PeloramaError&) {
                stream->bytes.clear();
                return damaged(QStringLiteral("lecture impossible"));
            }
            return stream;
        }
        if (pieces.back().filePos + pieces.back().length > m_fileSize)
            return damaged(QStringLiteral("au-delà de la fin du fichier"));

        stream->bytes.resize(qsizetype(size));
        for (const Piece& piece : pieces) {
            if (!m_source->read(piece.filePos, stream->bytes.data() + piece.streamPos,
                                piece.length)) {
                stream->bytes.clear();
                return damaged(QStringLiteral("lecture impossible"));
            }
        }
        return stream;
    }

    std::shared_ptr<const ByteSource> m_source;
    const qint64 m_fileSize;
    const CompoundFileReader::Loading m_loading;

    bool m_version4 = false;
    qint64 m_sectorSize = 512;
    qint64 m_sectorCount = 0;
    std::shared_ptr<SectorMap> m_map = std::make_shared<SectorMap>();

    quint32 m_fatSectorCount = 0;
    quint32 m_firstDirectorySector = EndOfChain;
    quint32 m_firstMiniFatSector = EndOfChain;
    quint32 m_firstDifatSector = EndOfChain;
    quint32 m_headerDifat[HeaderDifatSlots] = {};

    QByteArray m_directory;
    qint64 m_entryCount = 0;
    std::vector<bool> m_visited;
    std::array<QString, 8> m_recentNames;
    std::size_t m_nextRecentName = 0;

    quint64 m_smallAreaSize = 0;
    std::vector<quint32> m_smallAreaSectors;
    QByteArray m_miniFat;
    QByteArray m_smallArea;  // its bytes, when read at once
    qint64 m_smallSectorCount = 0;
    std::vector<bool> m_smallClaimed;
};

}  // namespace

std::shared_ptr<CompoundTree::StorageNode> CompoundFileReader::read(
    std::shared_ptr<const ByteSource> source, Loading loading) {
    return Reader(std::move(source), loading).run();
}
