#pragma once

#include <memory>

#include "storage/ByteSource.h"
#include "storage/CompoundTree.h"

// Reads the tree of a compound file (versions 3 and 4, 512 or 4096-byte sectors) from
// its bytes: header, allocation table and its extension, directory, small-stream table
// and small-stream area.
//
// Made for files that may be damaged or hostile. Every chain and tree walk is a loop,
// not a recursion; every sector, small sector and directory entry is taken at most
// once, so loops and cross-linked chains are refused rather than followed, and the work
// and the memory grow with the file's size and nothing else.
//
// Damage to the container as a whole (header, tables, directory) throws FileDamage.
// Damage confined to one stream's chain is kept in that stream: reading it throws
// FileDamage, so that whoever knows what the stream stands for can say so.
class CompoundFileReader {
  public:
    enum class Loading {
        Whole,                 // every stream read at once
        LargeStreamsOnDemand,  // streams of a whole sector area and more stay in the source
    };

    // The directory holds at most this many entries (64 MB of them): far beyond any tour,
    // and a bound on what a crafted directory can make us build.
    static constexpr qint64 MaxEntries = qint64(1) << 19;

    // Throws PeloramaError (StgError::InvalidHeader) when the bytes are not a compound
    // file at all, FileDamage when they are a damaged one.
    static std::shared_ptr<CompoundTree::StorageNode> read(std::shared_ptr<const ByteSource> source,
                                                           Loading loading);
};
