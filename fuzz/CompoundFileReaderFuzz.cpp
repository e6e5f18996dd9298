// fuzz-libs: pelorama_storage
// fuzz-seeds: fuzz/seeds/CompoundFileReaderFuzz
//
// Feeds any bytes to the compound-file reader, both ways it reads: every stream at once,
// and large streams left in the source and read piece by piece afterwards. Whatever the
// bytes, it must end in a tree or in PeloramaError, within bounded time and memory.

#include <cstdint>

#include "storage/CompoundFileReader.h"
#include "storage/FileDamage.h"

namespace {

using StreamPtr = std::shared_ptr<CompoundTree::StreamNode>;
using StoragePtr = std::shared_ptr<CompoundTree::StorageNode>;

void readEveryStream(const StoragePtr& root) {
    std::vector<CompoundTree::StorageNode*> pending{root.get()};
    while (!pending.empty()) {
        CompoundTree::StorageNode* node = pending.back();
        pending.pop_back();
        for (const auto& element : node->elements) {
            if (const auto* stream = std::get_if<StreamPtr>(&element)) {
                try {
                    // A piece from the middle first, as a picture reader does, then all.
                    const qint64 size = (*stream)->size();
                    if (size > 2) {
                        char middle[2];
                        (*stream)->copyOut(size / 2, middle, 2);
                    }
                    (void)(*stream)->flat();
                } catch (const PeloramaError&) {
                    // One broken stream; the others are still read.
                }
            } else {
                pending.push_back(std::get<StoragePtr>(element).get());
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto source = std::make_shared<MemoryByteSource>(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const auto loading :
         {CompoundFileReader::Loading::Whole, CompoundFileReader::Loading::LargeStreamsOnDemand}) {
        try {
            readEveryStream(CompoundFileReader::read(source, loading));
        } catch (const PeloramaError&) {
        }
    }
    return 0;
}
