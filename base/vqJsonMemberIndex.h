#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class vqJsonNode;

// Finds the first member of a large object answering to a key (equal ignoring ASCII case) without
// scanning: an open-addressing table of folded-key hashes and member positions. The members themselves
// stay in the object's list, which every call passes in; the table compares keys only on equal hashes.
class vqJsonMemberIndex {
public:
    // Objects up to this many members are scanned: a table would cost more than it saves.
    static constexpr size_t kScanLimit = 16;
    static constexpr long kMissing = -1;

    // A hash that keys equal ignoring ASCII case share; a null key hashes as the empty key.
    static uint32_t hashOf(const char* key);
    static uint32_t hashOf(const char* key, size_t length);

    vqJsonMemberIndex() = default;
    // Room for members keys before the table grows.
    explicit vqJsonMemberIndex(size_t members);

    // Position of the first recorded member answering to key (whose hash is hash), kMissing when none does.
    long find(const vqJsonNode* const* members, const char* key, uint32_t hash) const;
    // Records members[position] (whose key hashes to hash) unless an earlier member has the same key;
    // returns the position of that earlier member, or position when the new one was recorded.
    size_t add(const vqJsonNode* const* members, size_t position, uint32_t hash);

private:
    struct Slot {
        uint32_t hash;
        uint32_t position;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;

    void grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
};
