/*
 * Keeps records in order and owns one reference to each, taken in insert and given back by erase,
 * clear or the destructor. Copying is disabled because two lists sharing the same pointers would
 * release each reference twice. Indexes are not checked: they must be below size(), or at most
 * size() for insert.
 */
#pragma once

#include <cstddef>
#include <vector>

// An ordered list of reference-counted records that holds one reference to each element.
template <class T>
class vqRecordList {
public:
    vqRecordList() = default;
    ~vqRecordList() { clear(); }
    vqRecordList(const vqRecordList&) = delete;
    vqRecordList& operator=(const vqRecordList&) = delete;

    void clear() {
        std::vector<T*> items;
        // Swapped out first, so a record whose destruction reaches back into this list finds it
        // empty.
        items.swap(m_items);
        for (T* item : items)
            item->release();
    }
    void push_back(T* item) { insert(m_items.size(), item); }
    void insert(size_t index, T* item) {
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void erase(size_t index) {
        T* item = m_items[index];
        // Leaves the vector before the release, so the list holds no pointer to a destroyed
        // record.
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](size_t index) const { return m_items[index]; }
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
    const std::vector<T*>& items() const { return m_items; }

private:
    std::vector<T*> m_items;
};
