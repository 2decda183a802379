#include "SyncScreenSvr/http/vqSyncPathLock.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace {

// The paths locked now; a path leaves the set when its holder is done, so the set stays small.
struct LockedPaths {
    std::mutex lock;
    std::condition_variable released;
    std::set<std::string> held;
};

LockedPaths& lockedPaths() {
    static LockedPaths instance;
    return instance;
}

}  // namespace

vqSyncPathLock::vqSyncPathLock(std::string path) : path_(std::move(path)) {
    LockedPaths& paths = lockedPaths();
    std::unique_lock guard(paths.lock);
    paths.released.wait(guard, [&] { return paths.held.count(path_) == 0; });
    paths.held.insert(path_);
}

vqSyncPathLock::~vqSyncPathLock() {
    LockedPaths& paths = lockedPaths();
    {
        std::lock_guard guard(paths.lock);
        paths.held.erase(path_);
    }
    paths.released.notify_all();
}
