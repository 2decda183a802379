/*
 * Keeps folder ids in one static list that is searched linearly by owner, parent and name. Find,
 * Store and ScopedRun each take the lock for their whole access.
 */
#include "features/teachtool/netdisk/CNDTaskNameID.h"

#include <strings.h>

#include <mutex>
#include <vector>

namespace {

struct Entry {
    unsigned zoneId;
    unsigned parent;
    std::string name;
    unsigned id;
};

// Function-local statics are built on first use, so the order in which source files initialise
// does not matter.
std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}

std::vector<Entry>& Cache() {
    static std::vector<Entry> entries;
    return entries;
}

// The caller must hold CacheLock, which is not recursive. The pointer is good only under that
// lock, because a later push_back may move the entries.
Entry* Lookup(unsigned zoneId, unsigned parent, const std::string& name) {
    for (Entry& entry : Cache()) {
        if (entry.zoneId == zoneId && entry.parent == parent &&
            strcasecmp(entry.name.c_str(), name.c_str()) == 0)
            return &entry;
    }
    return nullptr;
}

}  // namespace

unsigned CNDTaskNameID::Find(unsigned zoneId, unsigned parent, const std::string& name) {
    std::lock_guard<std::mutex> lock(CacheLock());
    const Entry* entry = Lookup(zoneId, parent, name);
    return entry ? entry->id : 0;
}

CNDTaskNameID::ScopedRun::ScopedRun() {
    std::lock_guard<std::mutex> lock(CacheLock());
    Cache().clear();
}

CNDTaskNameID::ScopedRun::~ScopedRun() {
    std::lock_guard<std::mutex> lock(CacheLock());
    Cache().clear();
}

void CNDTaskNameID::Store(unsigned zoneId, unsigned parent, const std::string& name, unsigned id) {
    std::lock_guard<std::mutex> lock(CacheLock());
    if (Entry* entry = Lookup(zoneId, parent, name))
        entry->id = id;
    else
        Cache().push_back(Entry{zoneId, parent, name, id});
}
