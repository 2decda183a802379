/*
 * Remembers display names for local paths and cuts names out of paths. Add and Find take the same
 * lock, so threads may call them at once. GetMappedName and GetMappedFileTitle search the one map
 * that GetPathNameMap creates on first use.
 */
#include "runtime/CPathNameMap.h"

#include <algorithm>

namespace {

// A backslash counts only when the path has no slash, so a/b\c gives b\c, whereas
// GetFileNameOfPath gives c.
std::string AfterLastSeparator(const std::string& path) {
    size_t separator = path.rfind('/');
    if (separator == std::string::npos)
        separator = path.rfind('\\');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool CPathNameMap::Add(const std::string& path, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    // The check precedes the insertion, so the count peaks at kLimit + 1: at 1025 one pair goes
    // before the next comes in.
    if (m_pairs.size() > kLimit)
        m_pairs.pop_front();
    const bool mapped =
        std::any_of(m_pairs.begin(), m_pairs.end(), [&path](const auto& pair) { return pair.first == path; });
    if (!mapped)
        m_pairs.emplace_back(path, name);
    return true;
}

bool CPathNameMap::Find(const std::string& path, std::string* name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& pair : m_pairs) {
        if (pair.first == path) {
            *name = pair.second;
            return true;
        }
    }
    return false;
}

size_t CPathNameMap::GetCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pairs.size();
}

CPathNameMap& GetPathNameMap() {
    static CPathNameMap map;
    return map;
}

std::string GetFileNameOfPath(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(separator + 1);
}

std::string GetFileTitle(const std::string& path) {
    std::string name = AfterLastSeparator(path);
    // Only the last extension is cut: a.tar.gz gives a.tar, and a name such as .x gives an empty
    // title.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

std::string GetMappedName(const std::string& path) {
    std::string name;
    if (path.empty() || !GetPathNameMap().Find(path, &name))
        return std::string();
    return name;
}

std::string GetMappedFileTitle(const std::string& path) {
    std::string name;
    if (path.empty() || !GetPathNameMap().Find(path, &name))
        return std::string();
    return GetFileTitle(name);
}
