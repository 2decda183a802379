#include "base/vqJsonArena.h"

#include "base/vqJsonKeptHugeBlocks.h"
#include "os/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kSmallestBlock = 512;
constexpr size_t kLargestBlock = 64 * 1024;
// A tree read past this many bytes takes its further blocks, and any piece this large, in huge pages: a tree
// of tens of megabytes otherwise spends about a third of its reading in page faults. Smaller trees stay in
// heap blocks, which a huge page would mostly leave unused.
constexpr size_t kHugeBlock = os::HugePages::kPageSize;
// A written object mostly holds a few members; its arena comes with the object's first member.
constexpr size_t kFirstWriteBlock = 256;

}  // namespace

vqJsonArena* vqJsonArena::create(size_t textLength) {
    // A tree takes about four and a half times the bytes of its text: most replies fit the first block, and
    // small replies keep small blocks.
    const size_t guess = textLength > kLargestBlock / 5 ? kLargestBlock : textLength * 5;
    return make(std::clamp(guess, kSmallestBlock, kLargestBlock), true);
}

vqJsonArena* vqJsonArena::createForWriting() {
    return make(kFirstWriteBlock, false);
}

vqJsonArena* vqJsonArena::make(size_t firstBlockSize, bool reading) {
    // The first block follows the arena in one allocation.
    void* memory = std::malloc(sizeof(vqJsonArena) + firstBlockSize);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return ::new (memory) vqJsonArena(firstBlockSize, reading);
}

vqJsonArena::vqJsonArena(size_t firstBlockSize, bool reading)
    : reading_(reading), limited_(!reading), firstBlockSize_(firstBlockSize), nextBlockSize_(firstBlockSize) {
    useBlock(firstBlock(), firstBlockSize);
}

vqJsonArena::~vqJsonArena() {
    for (Block* block = blocks_; block != nullptr;) {
        Block* next = block->next;
        if (block->mapped != 0) {
            if (!vqJsonKeptHugeBlocks::Shared().keep(block, block->mapped)) {
                os::HugePages::unmap(block, block->mapped);
            }
        } else {
            std::free(block);
        }
        block = next;
    }
}

void vqJsonArena::useBlock(char* start, size_t size) {
    cursor_ = start;
    left_ = size;
    carved_ += size;
}

bool vqJsonArena::addBlock(size_t atLeast) {
    // After a rewind the blocks made before are carved again in their order; a piece larger than the next of
    // them is not carved at all, so the chain only grows at its end and stays within the write limit.
    Block* next = current_ != nullptr ? current_->next : blocks_;
    if (next != nullptr) {
        if (next->size < atLeast) {
            return false;
        }
        current_ = next;
        useBlock(blockStart(next), next->size);
        return true;
    }
    const size_t size = std::max(nextBlockSize_, atLeast);
    if (limited_ && carved_ + size > kWriteLimit) {
        return false;
    }
    Block* block = newBlock(size);
    if (block == nullptr) {
        return false;
    }
    (current_ != nullptr ? current_->next : blocks_) = block;
    current_ = block;
    useBlock(blockStart(block), block->size);
    // Blocks double up to the largest: a small tree that outgrows its first block takes a small second.
    nextBlockSize_ = std::min(kLargestBlock, std::max(nextBlockSize_, size) * 2);
    return true;
}

vqJsonArena::Block* vqJsonArena::newBlock(size_t size) {
    if (size > SIZE_MAX - sizeof(Block)) {
        return nullptr;
    }
    if (!limited_ && (size >= kHugeBlock || carved_ >= kHugeBlock)) {
        // A block takes one huge page; a larger piece as many as it fills, and small pages for the rest.
        const size_t mapped = std::max(kHugeBlock, sizeof(Block) + size);
        void* region = vqJsonKeptHugeBlocks::Shared().take(mapped);
        if (region != nullptr || (region = os::HugePages::map(mapped)) != nullptr) {
            return ::new (region) Block{nullptr, mapped - sizeof(Block), mapped};
        }
    }
    void* memory = std::malloc(sizeof(Block) + size);
    return memory != nullptr ? ::new (memory) Block{nullptr, size, 0} : nullptr;
}

bool vqJsonArena::rewind() {
    if (reading_ || references_.load(std::memory_order_acquire) != 1) {
        return false;
    }
    carved_ = 0;
    current_ = nullptr;
    useBlock(firstBlock(), firstBlockSize_);
    return true;
}

void vqJsonArena::release(long count) {
    if (reading_) {
        readingReferences_ -= count;
    } else if (references_.fetch_sub(count, std::memory_order_acq_rel) == count) {
        this->~vqJsonArena();
        std::free(this);
    }
}

void vqJsonArena::finishReading() {
    reading_ = false;
    references_.fetch_add(readingReferences_, std::memory_order_relaxed);
    readingReferences_ = 0;
}
