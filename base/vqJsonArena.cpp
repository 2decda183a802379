#include "base/vqJsonArena.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t kSmallestBlock = 512;
constexpr size_t kLargestBlock = 64 * 1024;

}  // namespace

vqJsonArena* vqJsonArena::create(size_t textLength) {
    // A tree takes about four and a half times the bytes of its text: most replies fit the first block, and
    // small replies keep small blocks.
    const size_t guess = textLength > kLargestBlock / 5 ? kLargestBlock : textLength * 5;
    return new vqJsonArena(std::clamp(guess, kSmallestBlock, kLargestBlock));
}

vqJsonArena::~vqJsonArena() {
    for (char* block : blocks_) {
        std::free(block);
    }
}

bool vqJsonArena::addBlock(size_t atLeast) {
    const size_t size = std::max(nextBlockSize_, atLeast);
    char* block = static_cast<char*>(std::malloc(size));
    if (block == nullptr) {
        return false;
    }
    blocks_.push_back(block);
    cursor_ = block;
    left_ = size;
    // Blocks double up to the largest: a small tree that outgrows its first block takes a small second.
    nextBlockSize_ = std::min(kLargestBlock, std::max(nextBlockSize_, size) * 2);
    return true;
}

void vqJsonArena::release(long count) {
    if (reading_) {
        readingReferences_ -= count;
    } else if (references_.fetch_sub(count, std::memory_order_acq_rel) == count) {
        delete this;
    }
}

void vqJsonArena::finishReading() {
    reading_ = false;
    references_.fetch_add(readingReferences_, std::memory_order_relaxed);
    readingReferences_ = 0;
}
