#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class vqIMSessionItemInfo;

// The chat home's rows in order for one sort: each row's on-top time and session are read once before it,
// where looking them up by key at every comparison cost ten times the sort itself. The rows sit in an
// open-addressed table of their addresses, since a sort looks two rows up at every comparison.
class vqChatHomeOrder {
public:
    // What a row is ordered by, copied out of its session.
    struct Key {
        int64_t stick = 0;
        uint64_t lastTs = 0;
        unsigned hash = 0;
        vqIMSessionItemInfo* session = nullptr;

        static Key Of(int64_t stick, vqIMSessionItemInfo* session);
    };
    // Negative when a comes first: on top later first, then any on top, then the newer "last_ts", then the
    // key hashes and the keys; 0 when either has no session and neither is on top.
    static int CompareKeys(const Key& a, const Key& b);

    void Reserve(size_t rows);
    void Take(const void* row, int64_t stick, vqIMSessionItemInfo* session);
    // As CompareKeys of the two rows; none when either was not taken. Inline, with the look-up it makes: a
    // sort calls it at every comparison.
    std::optional<int> Compare(const void* a, const void* b) const {
        // A sort compares one row (its pivot, the row it inserts) with many in a row: the row of the last
        // comparison that comes again is not looked up again.
        const Key* keyA = a == m_lastA ? m_lastKeyA : a == m_lastB ? m_lastKeyB : Find(a);
        const Key* keyB = b == m_lastB ? m_lastKeyB : b == m_lastA ? m_lastKeyA : keyA ? Find(b) : nullptr;
        m_lastA = a;
        m_lastKeyA = keyA;
        m_lastB = b;
        m_lastKeyB = keyB;
        if (!keyA || !keyB)
            return std::nullopt;
        return CompareKeys(*keyA, *keyB);
    }
    void Clear();

private:
    struct Slot {
        const void* row = nullptr;
        Key key;
    };

    const Key* Find(const void* row) const {
        if (m_used == 0 || row == nullptr)
            return nullptr;
        for (size_t at = SlotOf(row);; at = (at + 1) & (m_slots.size() - 1)) {
            if (m_slots[at].row == row)
                return &m_slots[at].key;
            if (m_slots[at].row == nullptr)
                return nullptr;
        }
    }
    // Fibonacci hashing: the top bits of the address times the golden ratio pick the first slot to probe.
    size_t SlotOf(const void* row) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(row) * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }
    void Grow(size_t slots);
    void Put(const void* row, const Key& key);
    void ForgetLast();

    // A power of two of slots, at most half of them used.
    std::vector<Slot> m_slots;
    int m_nShift = 64;
    size_t m_used = 0;
    // The rows of the last comparison with their keys (null when not taken).
    mutable const void* m_lastA = nullptr;
    mutable const void* m_lastB = nullptr;
    mutable const Key* m_lastKeyA = nullptr;
    mutable const Key* m_lastKeyB = nullptr;
};
