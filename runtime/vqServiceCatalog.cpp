/*
 * Keeps one process-wide list, guarded by a mutex, that pairs each name with a callback telling
 * whether its provider is set. Add returns a pointer which NoteDefaultAnswer takes back later, so
 * logging touches only that entry's atomic flag and never the lock. Unregistered runs the
 * callbacks on each call, so its answer follows the current registrations.
 */
#include "runtime/vqServiceCatalog.h"

#include "engine/core/CCCommon.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

struct vqServiceCatalog::Entry {
    const char* name;
    bool (*isRegistered)();
    std::atomic<bool> logged{false};
};

namespace {

struct Catalog {
    std::mutex mutex;
    // Held by pointer so that an Entry keeps its address when the vector grows; Add's callers hold
    // on to it.
    std::vector<std::unique_ptr<vqServiceCatalog::Entry>> entries;
};

Catalog& catalog() {
    static Catalog* instance = new Catalog();  // outlives every static that may still ask
    return *instance;
}

}  // namespace

vqServiceCatalog::Entry* vqServiceCatalog::Add(const char* name, bool (*isRegistered)()) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->isRegistered = isRegistered;
    Catalog& all = catalog();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.entries.push_back(std::move(entry));
    return all.entries.back().get();
}

// When two threads both read false, exchange returns false to just one of them, and that one logs.
void vqServiceCatalog::NoteDefaultAnswer(Entry* entry) {
    // Null while static objects are still being built; a plain read first, as the defaults may answer
    // often and from several threads.
    if (entry && !entry->logged.load(std::memory_order_relaxed) && !entry->logged.exchange(true))
        cocos2d::CCLogDetail("%s has no provider: its defaults answer", entry->name);
}

std::vector<std::string> vqServiceCatalog::Unregistered() {
    std::vector<std::string> names;
    {
        Catalog& all = catalog();
        std::lock_guard<std::mutex> lock(all.mutex);
        for (const auto& entry : all.entries)
            if (!entry->isRegistered())
                names.emplace_back(entry->name);
    }
    std::sort(names.begin(), names.end());
    // unique drops only equal neighbours, so the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
