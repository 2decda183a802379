#pragma once

#include "engine/core/CCObject.h"

#include <vector>

namespace cocos2d {

#define CC_INVALID_INDEX 0xffffffffu

// A retaining array of objects: adding retains, removing releases.
class CCArray : public CCObject {
public:
    ~CCArray() override;

    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);
    // The list ends with a null pointer.
    static CCArray* create(CCObject* object, ...);
    static CCArray* createWithObject(CCObject* object);
    static CCArray* createWithArray(CCArray* other);

    bool init();
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(m_data.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_data.capacity()); }
    // CC_INVALID_INDEX when absent.
    unsigned int indexOfObject(const CCObject* object) const;
    // Null when the index is out of range.
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const;
    CCObject* randomObject() const;
    bool containsObject(const CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* other);
    // An index past the end appends.
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject(bool releaseObject = true);
    // Removes the first occurrence.
    void removeObject(CCObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeObjectsInArray(CCArray* other);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* a, CCObject* b);
    void exchangeObjectAtIndex(unsigned int a, unsigned int b);
    void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject = true);
    void reverseObjects();
    // C-library style comparator over two CCObject** (the elements' addresses).
    void sortArray(int (*compare)(const void*, const void*));

    // Direct element access for loops and sorting.
    CCObject** data() { return m_data.data(); }
    std::vector<CCObject*>::const_iterator begin() const { return m_data.begin(); }
    std::vector<CCObject*>::const_iterator end() const { return m_data.end(); }

private:
    std::vector<CCObject*> m_data;
};

// Iterates by index, so the loop survives the body removing the current element's successors.
#define CCARRAY_FOREACH(__array__, __object__)                                             \
    if ((__array__) && (__array__)->count() > 0)                                           \
        for (unsigned int __idx_##__object__ = 0;                                          \
             __idx_##__object__ < (__array__)->count() &&                                  \
             (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr); \
             ++__idx_##__object__)

#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                          \
    if ((__array__) && (__array__)->count() > 0)                                                \
        for (unsigned int __ridx_##__object__ = (__array__)->count();                           \
             __ridx_##__object__ > 0 && __ridx_##__object__ <= (__array__)->count() &&          \
             (((__object__) = (__array__)->objectAtIndex(__ridx_##__object__ - 1)) != nullptr); \
             --__ridx_##__object__)

}  // namespace cocos2d
