/*
 * Builds and frees a tree of reference-counted nodes: AddEntry hangs a new node under this one,
 * and the destructor releases both lists, which carries on down the tree.
 */
#include "features/notices/current/CNoticeStat.h"

#include <new>

namespace bean_notice {

CNoticeStat::~CNoticeStat() {
    for (CNoticeStat* child : children)
        child->release();
    for (CNoticeStat* user : users)
        user->release();
}

CNoticeStat* CNoticeStat::AddEntry(int entryType, int entryId, int entryRole) {
    auto* entry = new (std::nothrow) CNoticeStat();
    if (!entry)
        return nullptr;
    entry->type = entryType;
    entry->id = entryId;
    entry->role = entryRole;
    // A plain back pointer: retaining the parent would make both nodes keep each other alive.
    entry->parent = this;
    (entryType == kUser ? users : children).push_back(entry);
    return entry;
}

CNoticeStat* CNoticeStat::FindChild(int entryType, int entryId) const {
    for (CNoticeStat* entry : entryType == kUser ? users : children) {
        if (entry->type == entryType && entry->id == entryId)
            return entry;
    }
    return nullptr;
}

}  // namespace bean_notice
