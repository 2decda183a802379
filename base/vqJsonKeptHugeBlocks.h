#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

// The huge blocks of dropped JSON trees, kept for the next large tree. A huge page's first touch zeroes it,
// and on a machine whose memory is full of file cache it first waits for the kernel to compact memory: many
// milliseconds a page, every time a large reply is read. A bounded amount is kept; the kernel may still take
// the kept pages back under memory pressure (the next touch then faults again).
class vqJsonKeptHugeBlocks {
public:
    static constexpr size_t kMostBytes = size_t{64} << 20;

    // The one set of the process, never destroyed: trees may be dropped while the process ends.
    static vqJsonKeptHugeBlocks& Shared();

    // A kept region of exactly mapped bytes, or null.
    void* take(size_t mapped);
    // Keeps the region unless that would pass kMostBytes; false when the caller must unmap it.
    bool keep(void* region, size_t mapped);
    size_t bytes();

private:
    std::mutex lock_;
    std::vector<std::pair<void*, size_t>> regions_;
    size_t bytes_ = 0;
};
