#pragma once

#include "engine/core/FileAccess.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace cocos2d {

// What the GIF test found for the files tested last, by full path and version, so that a picture shown
// again is not opened again; a changed file is tested anew. The least recently asked go first.
class vqGifSniffCache {
public:
    explicit vqGifSniffCache(std::size_t capacity);

    std::optional<bool> find(const std::string& path, const FileStamp& stamp);
    void remember(const std::string& path, const FileStamp& stamp, bool gif);
    std::size_t size() const;

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        bool gif = false;
    };

    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::list<Entry> m_entries;  // the most recently asked first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_byPath;
};

}  // namespace cocos2d
