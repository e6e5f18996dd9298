#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QUuid>
#include <vector>

#include "storage/CompoundFileFormat.h"
#include "storage/CompoundTree.h"

// Lays a tree out as a version-3 compound file (512-byte sectors, 64-byte mini sectors)
// and writes it front to back in one pass. Everything is placed before the first byte
// goes out, so stream contents are written straight from the tree, each in one piece,
// and the tables follow them; the cost of a save is then little more than its bytes.
//
// Siblings form a red-black tree ordered by name length, then by upper-cased name, which
// readers that look names up by binary search rely on.
class CompoundFileWriter {
  public:
    static constexpr int SectorSize = 512;

    // Takes the layout of `root`, which must outlive the writer. Throws PeloramaError on
    // a name the format cannot hold (see CompoundTree::nameProblem) or a stream larger
    // than CompoundTree::MaxStreamSize.
    explicit CompoundFileWriter(const CompoundTree::StorageNode& root);

    qint64 fileSize() const;

    // Writes the whole file at the device's position. Returns 0 when all went out,
    // otherwise the system's error number (EIO for a device that gives none). An
    // unbuffered file gets the whole file in as few gathered writes as the system allows.
    // Throws PeloramaError when a stream left in the file it was read from can no longer
    // be read.
    int write(QIODevice& device) const;

    // Directory order of `a` against `b`: negative, zero or positive.
    static int compareNames(const QString& a, const QString& b);

  private:
    struct Entry {
        QString name;
        quint8 type = 0;
        bool red = false;
        quint32 left = CompoundFileFormat::NoEntry;
        quint32 right = CompoundFileFormat::NoEntry;
        quint32 child = CompoundFileFormat::NoEntry;
        QUuid classId;
        quint32 start = 0;
        qint64 size = 0;
        const CompoundTree::StreamNode* stream = nullptr;
    };

    static QByteArray contentOf(const CompoundTree::StreamNode& stream);
    quint32 addEntry(const CompoundTree::Element& element);
    void addChildren(quint32 parent, const CompoundTree::StorageNode& node);
    quint32 linkSiblings(std::vector<quint32>& sorted, qsizetype from, qsizetype to, int depth,
                         int redDepth);
    void placeSectors();

    QByteArray header() const;
    QByteArray miniStream() const;
    QByteArray directory() const;
    QByteArray table(const std::vector<quint32>& ids, qsizetype sectors) const;
    QByteArray difatSectors() const;

    std::vector<Entry> m_entries;
    std::vector<quint32> m_bigStreams;   // entries written in whole sectors, in file order
    std::vector<quint32> m_miniStreams;  // entries kept in the mini stream, in its order
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<quint32> m_fatSectors;  // where the allocation table's own sectors lie
    quint32 m_miniFatStart = 0;
    quint32 m_directoryStart = 0;
    quint32 m_difatStart = 0;
    qsizetype m_miniStreamSectors = 0;
    qsizetype m_miniFatSectors = 0;
    qsizetype m_directorySectors = 0;
    qsizetype m_difatSectors = 0;
    qsizetype m_sectorCount = 0;
};
