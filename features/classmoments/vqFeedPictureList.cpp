#include "features/classmoments/vqFeedPictureList.h"

void vqFeedPictureList::Reserve(size_t count, size_t pathBytes) {
    m_entries.reserve(count);
    m_paths.reserve(pathBytes);
}

void vqFeedPictureList::Add(std::string_view path, int width, int height) {
    m_entries.push_back(
        {static_cast<uint32_t>(m_paths.size()), static_cast<uint32_t>(path.size()), width, height});
    m_paths.append(path);
}

void vqFeedPictureList::Clear() {
    m_entries.clear();
    m_paths.clear();
}
