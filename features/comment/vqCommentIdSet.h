#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The comment ids a comment cache has seen: positive ints in one open-addressing table, so that a page
// of records costs no heap block per id. Ids of 0 and below are never held.
class vqCommentIdSet {
public:
    // True when the id was not held yet (it is held now); always true for an id below 1, which is not kept.
    bool insert(int id);
    void erase(int id);
    void clear();

private:
    static constexpr int kEmpty = 0;
    static constexpr int kErased = -1;
    static constexpr size_t kFirstSize = 64;

    // The top bits of the product: ids that differ only in high bits (such as multiples of 64) spread too.
    size_t firstSlot(int id) const { return (static_cast<uint32_t>(id) * 2654435761u) >> m_shift; }
    void grow();

    std::vector<int> m_slots;
    size_t m_taken = 0;  // slots held or erased
    int m_shift = 32;    // 32 - log2 of the table size
};
