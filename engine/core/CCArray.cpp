/*
 * Holds object pointers in a vector and pairs each stored element with one reference. Adding
 * retains, removing releases unless the caller asks otherwise, and the factories return
 * autoreleased arrays. Null objects are not stored and bad indexes do nothing or give null, so
 * callers can chain a search with an index call. Methods that walk another array copy it first,
 * since it may be this one.
 */
#include "engine/core/CCArray.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <random>

namespace cocos2d {

CCArray::~CCArray() {
    removeAllObjects();
}

CCArray* CCArray::create() {
    CCArray* array = new CCArray();
    // The caller must retain the array to keep it beyond the autorelease pool's next drain.
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* array = create();
    array->initWithCapacity(capacity);
    return array;
}

CCArray* CCArray::create(CCObject* object, ...) {
    CCArray* array = create();
    va_list args;
    va_start(args, object);
    // Reads arguments until the null, so the terminator is required; a null first argument gives
    // an empty array.
    for (CCObject* o = object; o != nullptr; o = va_arg(args, CCObject*))
        array->addObject(o);
    va_end(args);
    return array;
}

CCArray* CCArray::createWithObject(CCObject* object) {
    CCArray* array = create();
    array->addObject(object);
    return array;
}

CCArray* CCArray::createWithArray(CCArray* other) {
    CCArray* array = create();
    array->addObjectsFromArray(other);
    return array;
}

bool CCArray::init() {
    removeAllObjects();
    return true;
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    removeAllObjects();
    m_data.reserve(capacity);
    return true;
}

unsigned int CCArray::indexOfObject(const CCObject* object) const {
    // Compares pointers, not contents, in a linear search.
    auto it = std::find(m_data.begin(), m_data.end(), object);
    return it == m_data.end() ? CC_INVALID_INDEX : static_cast<unsigned int>(it - m_data.begin());
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    return index < m_data.size() ? m_data[index] : nullptr;
}

CCObject* CCArray::lastObject() const {
    return m_data.empty() ? nullptr : m_data.back();
}

CCObject* CCArray::randomObject() const {
    // Without this test, size() - 1 would wrap round to a huge upper bound.
    if (m_data.empty())
        return nullptr;
    static std::minstd_rand engine{std::random_device{}()};
    return m_data[std::uniform_int_distribution<size_t>(0, m_data.size() - 1)(engine)];
}

bool CCArray::containsObject(const CCObject* object) const {
    return indexOfObject(object) != CC_INVALID_INDEX;
}

void CCArray::addObject(CCObject* object) {
    if (!object)
        return;
    // The same object may be added repeatedly; each occurrence holds its own reference.
    object->retain();
    m_data.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* other) {
    if (!other)
        return;
    // Adding an array to itself doubles it: two elements become four. Walking the live vector
    // would break when push_back reallocates.
    std::vector<CCObject*> copy = other->m_data;  // other may be this array
    for (CCObject* o : copy)
        addObject(o);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (!object)
        return;
    object->retain();
    // Index 5 in an array of two appends, making the object the third element.
    if (index >= m_data.size()) {
        m_data.push_back(object);
    } else {
        m_data.insert(m_data.begin() + index, object);
    }
}

void CCArray::removeLastObject(bool releaseObject) {
    if (m_data.empty())
        return;
    removeObjectAtIndex(count() - 1, releaseObject);
}

void CCArray::removeObject(CCObject* object, bool releaseObject) {
    unsigned int index = indexOfObject(object);
    if (index != CC_INVALID_INDEX)
        removeObjectAtIndex(index, releaseObject);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObject) {
    if (index >= m_data.size())
        return;
    // The element leaves the vector before its release, so a destructor that looks at this array
    // no longer finds that slot. With releaseObject false, the array's reference passes to the
    // caller.
    CCObject* object = m_data[index];
    m_data.erase(m_data.begin() + index);
    if (releaseObject)
        object->release();
}

void CCArray::removeObjectsInArray(CCArray* other) {
    if (!other)
        return;
    // Each element of the other array removes one occurrence: taking a list with one entry for an
    // object from an array that holds it twice leaves one.
    std::vector<CCObject*> copy = other->m_data;
    for (CCObject* o : copy)
        removeObject(o);
}

void CCArray::removeAllObjects() {
    // Released after the array is empty: a destructor may look at this array.
    std::vector<CCObject*> old;
    old.swap(m_data);
    for (CCObject* o : old)
        o->release();
}

void CCArray::fastRemoveObject(CCObject* object) {
    // Same as removeObject: the order of the remaining elements is kept.
    removeObject(object);
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index) {
    removeObjectAtIndex(index);
}

void CCArray::exchangeObject(CCObject* a, CCObject* b) {
    // An absent object gives CC_INVALID_INDEX, which fails the range check, so nothing is swapped.
    exchangeObjectAtIndex(indexOfObject(a), indexOfObject(b));
}

void CCArray::exchangeObjectAtIndex(unsigned int a, unsigned int b) {
    if (a >= m_data.size() || b >= m_data.size())
        return;
    std::swap(m_data[a], m_data[b]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject) {
    if (index >= m_data.size() || !object)
        return;
    // Retained before the old element is released, so replacing an object with itself cannot
    // destroy it.
    object->retain();
    CCObject* old = m_data[index];
    m_data[index] = object;
    if (releaseObject)
        old->release();
}

void CCArray::reverseObjects() {
    std::reverse(m_data.begin(), m_data.end());
}

void CCArray::sortArray(int (*compare)(const void*, const void*)) {
    // Sorts the pointers in place and leaves reference counts alone. qsort promises no order among
    // elements that compare equal.
    if (m_data.size() > 1)
        std::qsort(m_data.data(), m_data.size(), sizeof(CCObject*), compare);
}

}  // namespace cocos2d
