/*
 * Ties references to the lifetime of their holder, for a single pointer and for a list, so that
 * each retain gets its release. What comes in is retained before anything is released, and the
 * holder's own state is updated before release() is called, because that call may destroy the
 * object and run code that returns here.
 */
#pragma once

#include "engine/core/CCObject.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace cocos2d {

// A member pointer that holds one reference on what it points at.
template <class T>
class CCRetained {
public:
    CCRetained() = default;
    explicit CCRetained(T* object) { reset(object); }
    CCRetained(const CCRetained& other) { reset(other.m_object); }
    CCRetained& operator=(const CCRetained& other) {
        reset(other.m_object);
        return *this;
    }
    ~CCRetained() { reset(nullptr); }

    // Setting the object already held is harmless: its count goes from 1 to 2 and back to 1, where
    // releasing first would destroy it.
    void reset(T* object) {
        if (object != nullptr) {
            object->retain();
        }
        T* old = m_object;
        m_object = object;
        if (old != nullptr) {
            old->release();
        }
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

// A list that holds one reference on each element, dropped when the element leaves the list.
template <class T>
class CCRetainedList {
public:
    CCRetainedList() = default;
    // A copied vector would release each element a second time, so copying is ruled out.
    CCRetainedList(const CCRetainedList&) = delete;
    CCRetainedList& operator=(const CCRetainedList&) = delete;
    ~CCRetainedList() { clear(); }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](size_t index) const { return m_items[index]; }
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

    void append(T* item) { insert(m_items.size(), item); }
    // Null is ignored and an index past the end appends: index 9 in a list of two inserts at 2.
    void insert(size_t index, T* item) {
        if (item == nullptr) {
            return;
        }
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
    }
    // The index must be below size().
    void removeAt(size_t index) {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // The element at index becomes item (retained before the old one is released).
    void replaceAt(size_t index, T* item) {
        item->retain();
        T* old = m_items[index];
        m_items[index] = item;
        old->release();
    }
    // The elements move to a local list first, so a destructor that reaches this list finds it
    // empty.
    void clear() {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* item : items) {
            item->release();
        }
    }

private:
    std::vector<T*> m_items;
};

}  // namespace cocos2d
