#pragma once

#include <cstddef>
#include <vector>

// Arena of large malloc'd blocks: record parsers take many small pieces and free them all at once.
// A caller may also reserve room at the end of a block, fill it, and commit only what it used.
// One owner thread; no locking.
class vqBlockPool {
public:
    explicit vqBlockPool(int blockSize);
    ~vqBlockPool();
    vqBlockPool(const vqBlockPool&) = delete;
    vqBlockPool& operator=(const vqBlockPool&) = delete;

    // A piece of `size` bytes; null when memory runs out.
    void* alloc(int size);
    // Room for `size` bytes at the end of a block; nothing is handed out until commit.
    void* reserve(int size);
    // Hands out the first `used` bytes of the reservation that starts at `at`.
    void commit(void* at, int used);
    // Forgets every piece; with freeBlocks the memory goes back to the system too.
    void clear(bool freeBlocks);

private:
    struct Block {
        char* base;
        int capacity;
        int used;
        int reserved;
    };

    Block* addBlock(int size);

    int blockSize_;
    std::vector<Block> blocks_;
};
