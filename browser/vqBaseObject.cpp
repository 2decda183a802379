#include "browser/vqBaseObject.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<vqBaseObject*>& pool() {
    static std::vector<vqBaseObject*> objects;
    return objects;
}

// The objects of the drain under way; an entry whose object was destroyed meanwhile is null.
std::vector<vqBaseObject*>& draining() {
    static std::vector<vqBaseObject*> objects;
    return objects;
}

}  // namespace

vqBaseObject::~vqBaseObject() {
    if (!m_bInPool)
        return;
    std::vector<vqBaseObject*>& objects = pool();
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
    std::replace(draining().begin(), draining().end(), this, static_cast<vqBaseObject*>(nullptr));
}

void vqBaseObject::release() {
    if (--m_nRefCount == 0)
        delete this;
}

void vqBaseObject::autorelease() {
    std::vector<vqBaseObject*>& objects = pool();
    if (m_bInPool && std::find(objects.begin(), objects.end(), this) != objects.end())
        return;
    m_bInPool = true;
    objects.push_back(this);
}

void vqDrainReleasePool() {
    // Taking the list first keeps objects autoreleased during the drain for the next one, where they are
    // released as well instead of being forgotten.
    std::vector<vqBaseObject*>& current = draining();
    if (!current.empty())
        return;  // a release inside the drain asked for another drain
    current.swap(pool());
    for (size_t i = 0; i < current.size(); ++i) {
        vqBaseObject* object = current[i];
        if (!object)
            continue;
        // Leaving the drain list: its end no longer needs to search for it.
        current[i] = nullptr;
        object->m_bInPool = false;
        object->release();
    }
    current.clear();
}
