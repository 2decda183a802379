/*
 * Ties reference counts to membership: an object is retained only when it is really inserted and
 * released only when it is really erased.
 */
#include "engine/core/CCSet.h"

namespace cocos2d {

CCSet::~CCSet() {
    removeAllObjects();
}

CCSet* CCSet::create() {
    CCSet* set = new CCSet();
    set->autorelease();
    return set;
}

void CCSet::addObject(CCObject* object) {
    if (!object)
        return;
    if (m_set.insert(object).second)
        object->retain();
}

void CCSet::removeObject(CCObject* object) {
    if (m_set.erase(object) > 0)
        object->release();
}

void CCSet::removeAllObjects() {
    std::set<CCObject*> old;
    // The member is already empty while release() runs, so a destructor reaching this set finds no
    // stale pointers.
    old.swap(m_set);
    for (CCObject* o : old)
        o->release();
}

}  // namespace cocos2d
