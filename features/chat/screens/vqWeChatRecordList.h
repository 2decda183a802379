#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The conversation's ordered view of the records it shows, by record key (cb id): position 0 is the
// newest shown record, larger positions are older.
class vqWeChatRecordList {
public:
    int size() const { return static_cast<int>(m_keys.size()); }
    bool empty() const { return m_keys.empty(); }
    // Null beyond the end.
    const std::string* objectAt(int position) const;
    // -1 when absent.
    int indexOf(const std::string& key) const;
    bool contains(const std::string& key) const { return m_index.count(key) != 0; }
    // Adds as the oldest.
    void append(const std::string& key);
    // Adds as the newest.
    void insertFront(const std::string& key);
    // Places the key among the shown keys where isOlder says it belongs: before the first key it is
    // newer than.
    template <typename IsOlder>
    void insertOrdered(const std::string& key, IsOlder isOlder);
    void remove(const std::string& key);
    void clear();

private:
    void insertAt(int position, const std::string& key);
    void rebuildIndex();

    std::vector<std::string> m_keys;
    std::unordered_map<std::string, int> m_index;
};

template <typename IsOlder>
void vqWeChatRecordList::insertOrdered(const std::string& key, IsOlder isOlder) {
    int position = 0;
    while (position < size() && !isOlder(m_keys[static_cast<size_t>(position)], key))
        ++position;
    insertAt(position, key);
}
