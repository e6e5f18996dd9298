#pragma once

#include <QtGlobal>

// The fixed values of the compound-file format, shared by its reader and its writer.
namespace CompoundFileFormat {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 HeaderSize = 512;
constexpr int HeaderDifatSlots = 109;  // allocation-table sectors the header lists itself
constexpr qint64 DirectoryEntrySize = 128;
constexpr qint64 MiniSectorSize = 64;
constexpr qint64 MiniStreamCutoff = 4096;  // smaller streams go to the mini stream

// Sector numbers above the last regular one mark what a sector is or where a chain ends.
constexpr quint32 MaxRegularSector = 0xFFFFFFFA;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 NoEntry = 0xFFFFFFFF;  // no sibling, no child

// Kinds of directory entry.
constexpr quint8 StorageType = 1;
constexpr quint8 StreamType = 2;
constexpr quint8 RootType = 5;

// Units of `unit` bytes needed to hold `bytes`; unsigned, so that any size a file states
// can be asked about.
constexpr qint64 unitsFor(quint64 bytes, qint64 unit) {
    return qint64((bytes + quint64(unit) - 1) / quint64(unit));
}

}  // namespace CompoundFileFormat
