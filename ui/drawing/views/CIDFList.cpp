/*
 * Stores tag entries in one vector and their value bytes, end to end, in another, with valuePos
 * linking the two. Pointers from Find and ValueOf hold until the next Add or Clear, since either
 * may move or drop what they point to.
 */
#include "ui/drawing/views/CIDFList.h"

#include <algorithm>

namespace {

// The data grows by what is needed and this much more, since IFDs add many small values.
constexpr size_t kDataStep = 10240;

}  // namespace

int CIDFList::ElementSize(uint16_t type) {
    switch (type) {
        case 1: case 2: case 6: case 7: return 1;
        case 3: case 8: return 2;
        case 4: case 9: case 11: return 4;
        case 5: case 10: case 12: return 8;
        default: return 0;
    }
}

bool CIDFList::Add(uint16_t tag, uint16_t type, uint32_t count, const unsigned char* value) {
    const int size = ElementSize(type);
    if (size == 0)
        return false;
    // The replaced entry's bytes stay in m_data, because removing them would shift the positions
    // held by the other entries.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [tag](const Entry& entry) { return entry.tag == tag; }),
                    m_entries.end());
    const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(size);
    const size_t position = m_data.size();
    if (m_data.capacity() < position + bytes)
        m_data.reserve(position + bytes + kDataStep);
    // The value must not point into m_data itself, which this insert may reallocate.
    m_data.insert(m_data.end(), value, value + bytes);
    m_entries.push_back(Entry{tag, type, count, static_cast<uint32_t>(position)});
    return true;
}

const CIDFList::Entry* CIDFList::Find(uint16_t tag) const {
    for (const Entry& entry : m_entries) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

void CIDFList::Clear() {
    // Both go together: an entry without its data would have a dangling position.
    m_entries.clear();
    m_data.clear();
}
