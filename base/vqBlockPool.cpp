#include "base/vqBlockPool.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

bool hasRoom(int capacity, int used, int size) {
    return size <= capacity - used;
}

}  // namespace

vqBlockPool::vqBlockPool(int blockSize) : blockSize_(blockSize) {
    blocks_.reserve(10);
}

vqBlockPool::~vqBlockPool() {
    clear(true);
}

vqBlockPool::Block* vqBlockPool::addBlock(int size) {
    const int capacity = std::max(size, blockSize_);
    char* base = static_cast<char*>(std::malloc(static_cast<size_t>(std::max(capacity, 1))));
    if (base == nullptr) {
        return nullptr;
    }
    blocks_.push_back(Block{base, capacity, 0, 0});
    return &blocks_.back();
}

void* vqBlockPool::alloc(int size) {
    if (size < 0) {
        return nullptr;
    }
    for (Block& block : blocks_) {
        if (block.reserved == 0 && hasRoom(block.capacity, block.used, size)) {
            void* piece = block.base + block.used;
            block.used += size;
            return piece;
        }
    }
    Block* block = addBlock(size);
    if (block == nullptr) {
        return nullptr;
    }
    block->used = size;
    return block->base;
}

void* vqBlockPool::reserve(int size) {
    if (size < 0) {
        return nullptr;
    }
    for (Block& block : blocks_) {
        if (block.reserved == 0 && hasRoom(block.capacity, block.used, size)) {
            block.reserved = size;
            return block.base + block.used;
        }
    }
    Block* block = addBlock(size);
    if (block == nullptr) {
        return nullptr;
    }
    block->reserved = size;
    return block->base;
}

void vqBlockPool::commit(void* at, int used) {
    for (Block& block : blocks_) {
        if (block.reserved > 0 && block.base + block.used == at) {
            if (used < 0 || used > block.reserved) {
                assert(false && "commit beyond the reservation");
                return;
            }
            block.used += used;
            block.reserved = 0;
            return;
        }
    }
    assert(false && "commit of an address no reservation starts at");
}

void vqBlockPool::clear(bool freeBlocks) {
    for (Block& block : blocks_) {
        block.used = 0;
        block.reserved = 0;
        if (freeBlocks) {
            std::free(block.base);
        }
    }
    if (freeBlocks) {
        blocks_.clear();
    }
}
