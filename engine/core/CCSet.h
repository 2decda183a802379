#pragma once

#include "engine/core/CCObject.h"

#include <set>

namespace cocos2d {

typedef std::set<CCObject*>::iterator CCSetIterator;

// A retaining set of objects: touch sets for delegates that take all touches at once.
class CCSet : public CCObject {
public:
    CCSet() = default;
    ~CCSet() override;

    static CCSet* create();

    unsigned int count() const { return static_cast<unsigned int>(m_set.size()); }
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    void removeAllObjects();
    bool containsObject(CCObject* object) const { return m_set.count(object) > 0; }
    // Some element, or null for an empty set.
    CCObject* anyObject() const { return m_set.empty() ? nullptr : *m_set.begin(); }

    CCSetIterator begin() { return m_set.begin(); }
    CCSetIterator end() { return m_set.end(); }

private:
    std::set<CCObject*> m_set;
};

}  // namespace cocos2d
