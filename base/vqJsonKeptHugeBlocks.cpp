/*
 * Keeps the mapped regions of ended arenas, up to a byte limit, so a later block of exactly the
 * same size skips a new mapping.
 */
#include "base/vqJsonKeptHugeBlocks.h"

#include <sys/mman.h>

vqJsonKeptHugeBlocks& vqJsonKeptHugeBlocks::Shared() {
    // Never deleted, so arenas ended during static destruction can still use it.
    static auto* kept = new vqJsonKeptHugeBlocks;
    return *kept;
}

void* vqJsonKeptHugeBlocks::take(size_t mapped) {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < regions_.size(); ++i) {
        if (regions_[i].second == mapped) {
            void* region = regions_[i].first;
            regions_[i] = regions_.back();
            regions_.pop_back();
            bytes_ -= mapped;
            return region;
        }
    }
    return nullptr;
}

bool vqJsonKeptHugeBlocks::keep(void* region, size_t mapped) {
    std::lock_guard guard(lock_);
    // On false the region stays the caller's to unmap.
    if (bytes_ + mapped > kMostBytes) {
        return false;
    }
    // The kernel may reclaim these pages until they are written again, so a taken region holds old
    // bytes or zeros.
    madvise(region, mapped, MADV_FREE);
    regions_.emplace_back(region, mapped);
    bytes_ += mapped;
    return true;
}

size_t vqJsonKeptHugeBlocks::bytes() {
    std::lock_guard guard(lock_);
    return bytes_;
}
