#include "features/comment/vqCommentIdSet.h"

bool vqCommentIdSet::insert(int id) {
    if (id < 1)
        return true;
    // At most half the slots taken keeps the probes short and always leaves an empty slot.
    if ((m_taken + 1) * 2 > m_slots.size())
        grow();
    size_t reuse = m_slots.size();
    for (size_t i = firstSlot(id);; i = (i + 1) & (m_slots.size() - 1)) {
        if (m_slots[i] == id)
            return false;
        if (m_slots[i] == kErased && reuse == m_slots.size())
            reuse = i;
        if (m_slots[i] == kEmpty) {
            if (reuse == m_slots.size()) {
                reuse = i;
                ++m_taken;
            }
            m_slots[reuse] = id;
            return true;
        }
    }
}

void vqCommentIdSet::erase(int id) {
    if (id < 1 || m_slots.empty())
        return;
    for (size_t i = firstSlot(id); m_slots[i] != kEmpty; i = (i + 1) & (m_slots.size() - 1)) {
        if (m_slots[i] == id) {
            m_slots[i] = kErased;
            return;
        }
    }
}

void vqCommentIdSet::clear() {
    m_slots.clear();
    m_taken = 0;
    m_shift = 32;
}

void vqCommentIdSet::grow() {
    std::vector<int> old;
    old.swap(m_slots);
    // Erased slots are dropped, so a table full of them is made afresh at the same size.
    size_t live = 0;
    for (int id : old)
        live += id > 0 ? 1 : 0;
    size_t size = old.empty() ? kFirstSize : old.size();
    while ((live + 1) * 2 > size)
        size *= 2;
    m_slots.assign(size, kEmpty);
    m_taken = 0;
    m_shift = 32;
    for (size_t bits = size; bits > 1; bits /= 2)
        --m_shift;
    for (int id : old) {
        if (id > 0)
            insert(id);
    }
}
