#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <vector>

// Lays compound files out by hand, every link under the test's control: sibling trees of
// any shape, chains that loop or cross, tables in any place, version 3 or 4. Written from
// the public description of the format, apart from the program's own writer, so that the
// reader can be fed what no sound writer makes.
//
// Sectors are appended in the order things are added; bytes() then places the small-stream
// area, its table, the directory and the allocation table (with its extension when the
// header cannot list it) after them, and writes the header. Tests damage a file by
// changing `entries`, `fat` or `miniFat` before bytes(), or the bytes after it.
class RawCompoundFile {
  public:
    static constexpr quint32 EndOfChain = 0xFFFFFFFE;
    static constexpr quint32 FreeSector = 0xFFFFFFFF;
    static constexpr quint32 FatSector = 0xFFFFFFFD;
    static constexpr quint32 DifatSector = 0xFFFFFFFC;
    static constexpr quint32 NoEntry = 0xFFFFFFFF;

    struct Entry {
        QString name;
        quint8 type = 2;  // 1 storage, 2 stream, 5 root
        quint32 left = NoEntry;
        quint32 right = NoEntry;
        quint32 child = NoEntry;
        quint32 start = EndOfChain;
        quint64 size = 0;
        bool black = true;
    };

    explicit RawCompoundFile(int version = 3)
        : version(version), sectorSize(version == 4 ? 4096 : 512) {
        Entry root;
        root.name = QStringLiteral("Root Entry");
        root.type = 5;
        entries.push_back(root);
    }

    // Appends the bytes in sectors of their own, chained one after the other.
    quint32 addSectors(const QByteArray& data) { return appendChained(data, sectors, fat); }

    // Appends the bytes to the small-stream area, chained in its table.
    quint32 addSmall(const QByteArray& data) {
        const qsizetype count = (data.size() + 63) / 64;
        if (count == 0) return EndOfChain;
        const quint32 first = quint32(miniFat.size());
        for (qsizetype i = 0; i < count; ++i) {
            QByteArray piece = data.mid(i * 64, 64);
            piece.resize(64, '\0');
            smallArea += piece;
            miniFat.push_back(i + 1 < count ? quint32(first + i + 1) : EndOfChain);
        }
        return first;
    }

    // A stream entry holding `data`, in the small-stream area below 4096 bytes; not yet
    // linked into any tree.
    quint32 addStream(const QString& name, const QByteArray& data) {
        Entry e;
        e.name = name;
        e.size = quint64(data.size());
        e.start = data.size() < 4096 ? addSmall(data) : addSectors(data);
        entries.push_back(e);
        return quint32(entries.size() - 1);
    }

    quint32 addStorage(const QString& name) {
        Entry e;
        e.name = name;
        e.type = 1;
        e.start = 0;
        entries.push_back(e);
        return quint32(entries.size() - 1);
    }

    // Links `children` below `parent` as a balanced tree (all black, which any reader
    // accepts as far as lookups go).
    void linkBalanced(quint32 parent, const std::vector<quint32>& sortedChildren) {
        entries[parent].child = balanced(sortedChildren, 0, qsizetype(sortedChildren.size()));
    }

    QByteArray bytes() {
        std::vector<QByteArray> all = sectors;
        std::vector<quint32> table = fat;
        const auto append = [&](const QByteArray& data) { return appendChained(data, all, table); };

        if (!smallArea.isEmpty()) {
            entries[0].start = append(smallArea);
            entries[0].size = quint64(smallArea.size());
        }
        QByteArray miniTable;
        for (quint32 next : miniFat) miniTable += le32(next);
        miniFatStart = append(miniTable);
        miniFatSectors = quint32((miniTable.size() + sectorSize - 1) / sectorSize);

        QByteArray directory;
        for (const Entry& e : entries) directory += entryBytes(e);
        while (directory.size() % sectorSize) directory += entryBytes(Entry{{}, 0});
        directoryStart = append(directory);
        directorySectors = quint32(directory.size() / sectorSize);

        // The table covers its own sectors and those of its extension.
        const qsizetype ids = sectorSize / 4;
        qsizetype fatCount = 0, difatCount = 0;
        for (;;) {
            const qsizetype total = qsizetype(all.size()) + fatCount + difatCount;
            const qsizetype neededFat = (total + ids - 1) / ids;
            const qsizetype neededDifat =
                neededFat > 109 ? (neededFat - 109 + ids - 2) / (ids - 1) : 0;
            if (neededFat == fatCount && neededDifat == difatCount) break;
            fatCount = neededFat;
            difatCount = neededDifat;
        }
        fatSectors.clear();
        for (qsizetype i = 0; i < fatCount; ++i) {
            fatSectors.push_back(quint32(all.size()));
            all.push_back(QByteArray());
            table.push_back(FatSector);
        }
        difatStart = difatCount ? quint32(all.size()) : EndOfChain;
        for (qsizetype i = 0; i < difatCount; ++i) {
            QByteArray sector;
            for (qsizetype slot = 0; slot < ids - 1; ++slot) {
                const qsizetype at = 109 + i * (ids - 1) + slot;
                sector += le32(at < fatCount ? fatSectors[std::size_t(at)] : FreeSector);
            }
            sector += le32(i + 1 < difatCount ? quint32(all.size() + 1) : EndOfChain);
            all.push_back(sector);
            table.push_back(DifatSector);
        }
        table.resize(std::size_t(fatCount * ids), FreeSector);
        for (qsizetype i = 0; i < fatCount; ++i) {
            QByteArray sector;
            for (qsizetype j = 0; j < ids; ++j) sector += le32(table[std::size_t(i * ids + j)]);
            all[fatSectors[std::size_t(i)]] = sector;
        }

        QByteArray header(sectorSize, '\0');
        header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        put16(header, 0x18, 0x3E);
        put16(header, 0x1A, quint16(version));
        put16(header, 0x1C, 0xFFFE);
        put16(header, 0x1E, version == 4 ? 12 : 9);
        put16(header, 0x20, 6);
        put32(header, 0x28, version == 4 ? directorySectors : 0);
        put32(header, 0x2C, quint32(fatCount));
        put32(header, 0x30, directoryStart);
        put32(header, 0x38, 4096);
        put32(header, 0x3C, miniFatStart);
        put32(header, 0x40, miniFatSectors);
        put32(header, 0x44, difatStart);
        put32(header, 0x48, quint32(difatCount));
        for (int i = 0; i < 109; ++i)
            put32(header, 0x4C + 4 * i, i < fatCount ? fatSectors[std::size_t(i)] : FreeSector);

        QByteArray file = header;
        for (const QByteArray& sector : all) file += sector;
        return file;
    }

    qsizetype offsetOf(quint32 sector) const { return (qsizetype(sector) + 1) * sectorSize; }

    static QByteArray le32(quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static void put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
    static void put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

    const int version;
    const qsizetype sectorSize;
    std::vector<Entry> entries;
    std::vector<QByteArray> sectors;
    std::vector<quint32> fat;
    QByteArray smallArea;
    std::vector<quint32> miniFat;

    // Where bytes() put things.
    quint32 directoryStart = EndOfChain;
    quint32 directorySectors = 0;
    quint32 miniFatStart = EndOfChain;
    quint32 miniFatSectors = 0;
    quint32 difatStart = EndOfChain;
    std::vector<quint32> fatSectors;

  private:
    // Cuts the bytes into sectors appended to `to`, each chained to the next in `table`,
    // which has one entry per sector of `to`; returns the first one.
    quint32 appendChained(const QByteArray& data, std::vector<QByteArray>& to,
                          std::vector<quint32>& table) const {
        const qsizetype count = (data.size() + sectorSize - 1) / sectorSize;
        if (count == 0) return EndOfChain;
        const quint32 first = quint32(to.size());
        for (qsizetype i = 0; i < count; ++i) {
            QByteArray sector = data.mid(i * sectorSize, sectorSize);
            sector.resize(sectorSize, '\0');
            to.push_back(sector);
            table.push_back(i + 1 < count ? quint32(first + i + 1) : EndOfChain);
        }
        return first;
    }

    quint32 balanced(const std::vector<quint32>& ids, qsizetype from, qsizetype to) {
        if (from >= to) return NoEntry;
        const qsizetype middle = from + (to - from) / 2;
        const quint32 id = ids[std::size_t(middle)];
        entries[id].left = balanced(ids, from, middle);
        entries[id].right = balanced(ids, middle + 1, to);
        return id;
    }

    QByteArray entryBytes(const Entry& e) const {
        QByteArray b(128, '\0');
        for (qsizetype i = 0; i < e.name.size() && i < 32; ++i)
            put16(b, 2 * i, e.name[i].unicode());
        if (e.type != 0) put16(b, 0x40, quint16((qMin<qsizetype>(e.name.size(), 31) + 1) * 2));
        b[0x42] = char(e.type);
        b[0x43] = e.black ? 1 : 0;
        put32(b, 0x44, e.left);
        put32(b, 0x48, e.right);
        put32(b, 0x4C, e.child);
        put32(b, 0x74, e.start);
        qToLittleEndian(version == 4 ? e.size : quint64(quint32(e.size)), b.data() + 0x78);
        return b;
    }
};
