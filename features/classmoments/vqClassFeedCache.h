#pragma once

#include "features/classmoments/vqClassFeedEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class vqJson;

// The feed of the current kind as the replies gave it, in order. Items are written when first asked for,
// so a page merged is only read, and each item is written once, for its cell.
class vqClassFeedCache {
public:
    vqClassFeedCache();
    ~vqClassFeedCache();

    void Clear();
    void Append(std::unique_ptr<vqClassFeedEntry> entry);
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    // The item of entry index, written now if it was not yet; null past the end or for an entry with none.
    vqJson* ItemAt(size_t index);
    bool HoldsRow(int64_t rowId) const;
    // The item of the first post of rowId; null when none is cached.
    vqJson* FindRow(int64_t rowId);
    // Takes out the first entry whose item isEntry names; its index, or -1 when none does.
    int RemoveFirst(const std::function<bool(vqJson*)>& isEntry);

private:
    std::vector<std::unique_ptr<vqClassFeedEntry>> m_entries;
    // The posts' row ids, newest first as pages bring them, so that a post is looked up without a pass over
    // the feed (a page may hold thousands).
    std::vector<int64_t> m_rows;
};
