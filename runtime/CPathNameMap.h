#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>

// The names the user saw when picking local files, by path, so that uploads and lists can show them. The
// picking worker adds while screens read, hence the lock. At most 1025 pairs; the oldest go first.
class CPathNameMap {
public:
    static constexpr size_t kLimit = 1024;

    // Always true; a path already mapped keeps its first name.
    bool Add(const std::string& path, const std::string& name);
    // Exact, case-sensitive; false when the path is not mapped.
    bool Find(const std::string& path, std::string* name) const;
    size_t GetCount() const;

private:
    mutable std::mutex m_lock;
    std::deque<std::pair<std::string, std::string>> m_pairs;
};

// The program's map.
CPathNameMap& GetPathNameMap();

// The name after the last "/" or "\"; empty when the path has neither.
std::string GetFileNameOfPath(const std::string& path);
// The name after the last "/" (or, without one, the last "\") up to its last "."; the whole name without one.
std::string GetFileTitle(const std::string& path);
// The name the program's map holds for the path; empty for an unmapped or empty path.
std::string GetMappedName(const std::string& path);
// The title of that name; empty for an unmapped path.
std::string GetMappedFileTitle(const std::string& path);
