/*
 * Keeps a list in order of last use and a map from path to list node in step under one mutex, so
 * lookup, reordering and eviction need no walk through the list.
 */
#include "engine/core/gif/vqGifSniffCache.h"

namespace cocos2d {

vqGifSniffCache::vqGifSniffCache(std::size_t capacity) : m_capacity(capacity) {}

std::optional<bool> vqGifSniffCache::find(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_byPath.find(path);
    if (found == m_byPath.end() || !(found->second->stamp == stamp))
        return std::nullopt;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->gif;
}

void vqGifSniffCache::remember(const std::string& path, const FileStamp& stamp, bool gif) {
    if (m_capacity == 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_byPath.find(path);
    // Dropping the path's old entry first keeps a full cache from evicting another path for a mere
    // update.
    if (found != m_byPath.end()) {
        m_entries.erase(found->second);
        m_byPath.erase(found);
    }
    if (m_entries.size() >= m_capacity) {
        // The map key is read from the last node, so the node must go second.
        m_byPath.erase(m_entries.back().path);
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{path, stamp, gif});
    m_byPath[path] = m_entries.begin();
}

std::size_t vqGifSniffCache::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

}  // namespace cocos2d
