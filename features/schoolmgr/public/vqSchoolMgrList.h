#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The record lists of the management request object: a plain vector of reference-counted records that
// holds one reference to each element, released when the list is cleared or destroyed.
template <class T>
class vqSchoolMgrList {
public:
    vqSchoolMgrList() = default;
    ~vqSchoolMgrList() { clear(); }
    vqSchoolMgrList(const vqSchoolMgrList&) = delete;
    vqSchoolMgrList& operator=(const vqSchoolMgrList&) = delete;

    void clear() {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* item : items)
            item->release();
    }
    void push_back(T* item) {
        item->retain();
        m_items.push_back(item);
    }
    // Orders the elements by less (a strict weak order over the records).
    template <class Less>
    void sort(Less less) {
        std::sort(m_items.begin(), m_items.end(), less);
    }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](size_t index) const { return m_items[index]; }
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T*> m_items;
};
