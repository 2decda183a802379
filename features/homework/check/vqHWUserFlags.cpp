/*
 * Keeps one retained entry per uid and merges later bits into it, searching linearly, which keeps
 * the first-flagged order.
 */
#include "features/homework/check/vqHWUserFlags.h"

vqHWUserFlag* vqHWUserFlag::create(int uid, int flags) {
    auto* entry = new vqHWUserFlag();
    entry->uid = uid;
    entry->flags = flags;
    entry->autorelease();
    return entry;
}

vqHWUserFlags::~vqHWUserFlags() {
    for (vqHWUserFlag* entry : entries)
        entry->release();
}

void vqHWUserFlags::Add(int uid, int bits) {
    for (vqHWUserFlag* entry : entries) {
        if (entry->uid == uid) {
            // Bits are only ever added: flags 1 followed by bits 2 give 3.
            entry->flags |= bits;
            return;
        }
    }
    vqHWUserFlag* entry = vqHWUserFlag::create(uid, bits);
    // create returns an autoreleased entry; this reference keeps it alive until the destructor
    // releases it.
    entry->retain();
    entries.push_back(entry);
}

vqHWUserFlag* vqHWUserFlags::At(int index) const {
    return index >= 0 && index < Count() ? entries[static_cast<size_t>(index)] : nullptr;
}
