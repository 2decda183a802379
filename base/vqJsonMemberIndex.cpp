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

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kSeed = 0xa0761d6478bd642fu;
constexpr uint64_t kFactor = 0xe7037ed1a0b428dbu;

uint64_t load8(const char* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

uint64_t load4(const char* p) {
    uint32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// The bytes with each ASCII capital made small, all eight at once; bytes of 0x80 and above stay.
uint64_t folded(uint64_t bytes) {
    const uint64_t low = bytes & ~kHighBits;
    const uint64_t fromA = low + (0x80 - 'A') * kOnes;      // high bit set where low >= 'A'
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;  // high bit set where low > 'Z'
    const uint64_t capitals = fromA & ~pastZ & ~bytes & kHighBits;
    return bytes | (capitals >> 2);
}

// Whether any of the low `count` bytes is zero.
bool holdsZero(uint64_t bytes, size_t count) {
    const uint64_t used = count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
    return (((bytes | ~used) - kOnes) & ~(bytes | ~used) & kHighBits) != 0;
}

uint64_t mixed(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

}  // namespace

// A word at a time over the ASCII-folded key, with overlapping loads for the bytes past the last whole word
// (short keys take one or two loads). Every byte is loaded, so a NUL among them is seen; the key then hashes
// as the text before it.
uint32_t vqJsonMemberIndex::hashOf(const char* key, size_t length) {
    uint64_t hash = kSeed ^ length;
    if (length > 8) {
        for (size_t at = 0; at + 8 < length; at += 8) {
            const uint64_t word = load8(key + at);
            if (holdsZero(word, 8)) {
                return hashOf(key, strnlen(key, length));
            }
            hash = mixed(hash ^ folded(word), kFactor);
        }
        const uint64_t last = load8(key + length - 8);
        if (holdsZero(last, 8)) {
            return hashOf(key, strnlen(key, length));
        }
        hash = mixed(hash ^ folded(last), kFactor ^ length);
    } else if (length > 0) {
        // Up to eight bytes: both ends of four bytes each, or the first, middle and last byte.
        const uint64_t bytes = length >= 4 ? load4(key) << 32 | load4(key + length - 4)
                                           : uint64_t{static_cast<unsigned char>(key[0])} << 16 |
                                                 uint64_t{static_cast<unsigned char>(key[length / 2])} << 8 |
                                                 static_cast<unsigned char>(key[length - 1]);
        const bool nul = length >= 4 ? holdsZero(bytes, 4) || holdsZero(bytes >> 32, 4) : holdsZero(bytes, 3);
        if (nul) {
            return hashOf(key, strnlen(key, length));
        }
        hash = mixed(hash ^ folded(bytes), kFactor ^ length);
    }
    hash = mixed(hash, kFactor);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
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
