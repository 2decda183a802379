/*
 * Holds the pages of one homework list across loads. StartLoad opens a new load but leaves the old
 * homework in place until TakeReset clears it at the first reply. Append then adds what is new,
 * TakeUnshown hands over what has no row yet, and TakeKey numbers the rows.
 */
#include "features/homework/teacher/vqHWTeacherList.h"

#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"

vqHWTeacherList::vqHWTeacherList(int kind) : m_kind(kind), m_cache(cocos2d::CCArray::create()) {
    m_cache->retain();
}

vqHWTeacherList::~vqHWTeacherList() {
    m_cache->release();
}

void vqHWTeacherList::StartLoad() {
    ++m_load;
    m_reset = true;
    pageNumber = 1;
    requestedPage = 1;
    replies = 0;
}

bool vqHWTeacherList::TakeReset() {
    if (!m_reset)
        return false;
    m_reset = false;
    m_cache->removeAllObjects();
    m_ids.clear();
    m_shown = 0;
    m_sequence = 0;
    return true;
}

int vqHWTeacherList::Append(const std::vector<vqJsonNode*>& elements) {
    int added = 0;
    for (vqJsonNode* node : elements) {
        vqHWTeacherHomework* homework = vqHWTeacherHomework::create(node ? node->getObject() : nullptr);
        // The insert fails for an id already held, so homework that moved to a later page between
        // two requests is not added twice.
        if (!homework || !m_ids.insert(homework->id()).second)
            continue;
        m_cache->addObject(homework);
        ++added;
    }
    return added;
}

std::vector<vqHWTeacherHomework*> vqHWTeacherList::TakeUnshown() {
    std::vector<vqHWTeacherHomework*> unshown;
    for (int i = m_shown; i < size(); ++i)
        unshown.push_back(at(i));
    m_shown = size();
    return unshown;
}

int vqHWTeacherList::TakeKey(bool open) {
    // Both kinds of key share one sequence: two open rows and then a closed one get 1001, 1002 and
    // 100003.
    return (open ? kOpenKeyBase : kClosedKeyBase) + m_sequence++;
}

bool vqHWTeacherList::Remove(const std::string& id) {
    for (int i = 0; i < size(); ++i) {
        if (at(i)->id() != id)
            continue;
        m_cache->removeObjectAtIndex(i);
        m_ids.erase(id);
        // Removing a shown item moves the rest down by one, so the shown mark must follow.
        if (i < m_shown)
            --m_shown;
        return true;
    }
    return false;
}

bool vqHWTeacherList::empty() const {
    return m_cache->count() == 0;
}

int vqHWTeacherList::size() const {
    return static_cast<int>(m_cache->count());
}

vqHWTeacherHomework* vqHWTeacherList::at(int index) const {
    return static_cast<vqHWTeacherHomework*>(m_cache->objectAtIndex(static_cast<unsigned>(index)));
}
