/*
 * Keeps the feed entries in reply order beside a sorted index of their row ids. Append and
 * RemoveFirst change both together and Clear empties both, so HoldsRow can answer from the index
 * alone.
 */
#include "features/classmoments/vqClassFeedCache.h"

#include "features/classmoments/vqClassFeedItems.h"

#include <algorithm>
#include <functional>
#include <utility>

vqClassFeedCache::vqClassFeedCache() = default;
vqClassFeedCache::~vqClassFeedCache() = default;

void vqClassFeedCache::Clear() {
    m_entries.clear();
    m_rows.clear();
}

void vqClassFeedCache::Append(std::unique_ptr<vqClassFeedEntry> entry) {
    if (!entry)
        return;
    if (m_entries.empty())
        m_entries.reserve(4 * vqClassFeed::kPageSize);
    // The index runs from high to low, so every search must pass std::greater. Adding 60 to {90,
    // 70, 50} puts it before 50. Entries with row id 0 are not indexed.
    if (const int64_t row = entry->RowId(); row != 0)
        m_rows.insert(std::lower_bound(m_rows.begin(), m_rows.end(), row, std::greater<>()), row);
    m_entries.push_back(std::move(entry));
}

vqJson* vqClassFeedCache::ItemAt(size_t index) {
    return index < m_entries.size() ? m_entries[index]->Item() : nullptr;
}

bool vqClassFeedCache::HoldsRow(int64_t rowId) const {
    return rowId != 0 && std::binary_search(m_rows.begin(), m_rows.end(), rowId, std::greater<>());
}

vqJson* vqClassFeedCache::FindRow(int64_t rowId) {
    for (const auto& entry : m_entries) {
        if (entry->RowId() == rowId)
            return entry->Item();
    }
    return nullptr;
}

int vqClassFeedCache::RemoveFirst(const std::function<bool(vqJson*)>& isEntry) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        vqJson* item = m_entries[i]->Item();
        if (item && isEntry(item)) {
            // Erases a single occurrence, so a row id appended twice is still held once. The
            // search always finds it, because Append indexed it.
            if (const int64_t row = m_entries[i]->RowId(); row != 0)
                m_rows.erase(std::lower_bound(m_rows.begin(), m_rows.end(), row, std::greater<>()));
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            // The position before removal; later entries have moved down by one.
            return static_cast<int>(i);
        }
    }
    return -1;
}
