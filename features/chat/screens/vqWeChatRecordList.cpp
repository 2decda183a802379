/*
 * Keeps an ordered list of unique keys together with a map from key to position, so a lookup needs
 * no scan; every change to the list must update the map too.
 */
#include "features/chat/screens/vqWeChatRecordList.h"

const std::string* vqWeChatRecordList::objectAt(int position) const {
    if (position < 0 || position >= size())
        return nullptr;
    return &m_keys[static_cast<size_t>(position)];
}

int vqWeChatRecordList::indexOf(const std::string& key) const {
    auto found = m_index.find(key);
    return found == m_index.end() ? -1 : found->second;
}

void vqWeChatRecordList::append(const std::string& key) {
    insertAt(size(), key);
}

void vqWeChatRecordList::insertFront(const std::string& key) {
    insertAt(0, key);
}

void vqWeChatRecordList::insertAt(int position, const std::string& key) {
    // Empty keys and keys already present are ignored, so a key keeps its first place.
    if (key.empty() || contains(key))
        return;
    m_keys.insert(m_keys.begin() + position, key);
    // At the end no other key moves and one entry is enough; elsewhere the later positions shift
    // and the map is rebuilt.
    if (position == size() - 1)
        m_index[key] = position;
    else
        rebuildIndex();
}

void vqWeChatRecordList::remove(const std::string& key) {
    const int position = indexOf(key);
    if (position < 0)
        return;
    m_keys.erase(m_keys.begin() + position);
    rebuildIndex();
}

void vqWeChatRecordList::clear() {
    m_keys.clear();
    m_index.clear();
}

void vqWeChatRecordList::rebuildIndex() {
    m_index.clear();
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_index[m_keys[i]] = static_cast<int>(i);
}
