#include "base/vqJsonMemberIndex.h"

#include "base/vqJsonNode.h"

#include <cstring>

namespace {

constexpr size_t kFirstCapacity = 64;

// FNV-1a leaves keys that differ only in their last bytes close together in the low bits; spread them
// before they choose a slot.
size_t slotOf(uint32_t hash, size_t mask) {
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    return hash & mask;
}

}  // namespace

uint32_t vqJsonMemberIndex::hashOf(const char* key) {
    return hashOf(key, key != nullptr ? std::strlen(key) : 0);
}

// FNV-1a over the ASCII-folded key.
uint32_t vqJsonMemberIndex::hashOf(const char* key, size_t length) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length && key[i] != '\0'; ++i) {
        const char c = key[i];
        hash = (hash ^ static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c)) * 16777619u;
    }
    return hash;
}

vqJsonMemberIndex::vqJsonMemberIndex(size_t members) {
    size_t capacity = kFirstCapacity;
    while (capacity < members * 2) {
        capacity *= 2;
    }
    slots_.assign(capacity, Slot{0, kEmpty});
}

long vqJsonMemberIndex::find(const vqJsonNode* const* members, const char* key, uint32_t hash) const {
    if (slots_.empty()) {
        return kMissing;
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(hash, mask);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position == kEmpty) {
            return kMissing;
        }
        if (slot.hash == hash && members[slot.position]->matchesKey(key)) {
            return slot.position;
        }
    }
}

size_t vqJsonMemberIndex::add(const vqJsonNode* const* members, size_t position, uint32_t hash) {
    if ((used_ + 1) * 2 > slots_.size()) {
        grow();
    }
    const char* key = members[position]->key;
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(hash, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.position == kEmpty) {
            slot = Slot{hash, static_cast<uint32_t>(position)};
            ++used_;
            return position;
        }
        if (slot.hash == hash && members[slot.position]->matchesKey(key)) {
            return slot.position;
        }
    }
}

// Doubles the table; the recorded keys are distinct, so they move without comparing.
void vqJsonMemberIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstCapacity : slots_.size() * 2, Slot{0, kEmpty});
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position == kEmpty) {
            continue;
        }
        size_t i = slotOf(slot.hash, mask);
        while (slots_[i].position != kEmpty) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}
