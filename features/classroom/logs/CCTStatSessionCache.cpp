#include "features/classroom/logs/CCTStatSessionCache.h"

#include <cstring>

bool CCTStatSessionCache::Open(const std::string& path, std::string* error) {
    bool created = false;
    if (!m_file.open(path, kSize, &created, error))
        return false;
    if (created)
        std::memset(m_file.data(), 0, kSize);
    return true;
}

std::size_t CCTStatSessionCache::Save(const std::string& text) {
    if (!IsOpen() || text.size() >= kSize)
        return 0;
    std::memset(m_file.data(), 0, kSize);
    std::memcpy(m_file.data(), text.c_str(), text.size() + 1);
    return text.size() + 1;
}

std::string CCTStatSessionCache::Load() const {
    if (!IsOpen())
        return std::string();
    const char* view = reinterpret_cast<const char*>(m_file.data());
    const std::size_t length = strnlen(view, kSize);
    return length < kSize ? std::string(view, length) : std::string();
}
