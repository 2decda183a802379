#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

class vqIMSessionItemInfo;

// The chat home's rows in order for one sort: each row's on-top time and session are read once before it,
// where looking them up by key at every comparison cost ten times the sort itself.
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

    void Reserve(size_t rows) { m_rows.reserve(rows); }
    void Take(const void* row, int64_t stick, vqIMSessionItemInfo* session);
    // As CompareKeys of the two rows; none when either was not taken.
    std::optional<int> Compare(const void* a, const void* b) const;
    void Clear();

private:
    const Key* Find(const void* row) const;

    std::unordered_map<const void*, Key> m_rows;
};
