#include "SyncScreenSvr/core/vqRollRegistry.h"

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/core/vqSyncTime.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Lists {
    std::recursive_mutex lock;
    std::vector<vqRefObject*> autoreleased;  // one reference per entry; may repeat an object
    std::vector<vqRefObject*> rolling;       // no reference; each object at most once
    std::vector<vqRefObject*> stopping;      // one reference per entry
    double lastStep = -1.0;
};

// Made at first use, destroyed when the library is unloaded.
Lists& lists() {
    static Lists instance;
    return instance;
}

std::vector<vqRefObject*> takeAll(std::vector<vqRefObject*>& list) {
    std::lock_guard guard(lists().lock);
    std::vector<vqRefObject*> taken;
    taken.swap(list);
    return taken;
}

}  // namespace

void vqRollRegistry::addAutorelease(vqRefObject* object) {
    std::lock_guard guard(lists().lock);
    lists().autoreleased.push_back(object);
}

void vqRollRegistry::addRoll(vqRefObject* object) {
    std::lock_guard guard(lists().lock);
    auto& rolling = lists().rolling;
    if (std::find(rolling.begin(), rolling.end(), object) == rolling.end()) {
        rolling.push_back(object);
    }
}

void vqRollRegistry::removeRoll(vqRefObject* object) {
    std::lock_guard guard(lists().lock);
    auto& rolling = lists().rolling;
    auto it = std::find(rolling.begin(), rolling.end(), object);
    if (it != rolling.end()) {
        rolling.erase(it);
    }
}

void vqRollRegistry::addStop(vqRefObject* object) {
    std::lock_guard guard(lists().lock);
    auto& stopping = lists().stopping;
    if (std::find(stopping.begin(), stopping.end(), object) == stopping.end()) {
        object->retain();
        stopping.push_back(object);
    }
}

int vqRollRegistry::step() {
    Lists& all = lists();
    float dt = 0.0f;
    {
        std::lock_guard guard(all.lock);
        double now = vqSyncTime::now();
        dt = all.lastStep < 0 ? 0.0f : static_cast<float>(now - all.lastStep);
        all.lastStep = now;
    }
    for (vqRefObject* object : takeAll(all.autoreleased)) {
        object->release();
    }

    int wait = 100;
    for (size_t index = 0;; ++index) {
        vqRefObject* object = nullptr;
        {
            std::lock_guard guard(all.lock);
            if (index >= all.rolling.size()) {
                break;
            }
            object = all.rolling[index];
            if (!object->retainIfAlive()) {
                continue;
            }
        }
        wait = std::min(wait, object->onRollStep(dt));
        object->release();
    }

    for (vqRefObject* object : takeAll(all.stopping)) {
        if (object->referenceCount() != 1) {
            object->onRollStop(dt);
        }
        object->release();
    }
    return wait;
}

bool vqRollRegistry::empty() {
    std::lock_guard guard(lists().lock);
    return lists().autoreleased.empty() && lists().rolling.empty() && lists().stopping.empty();
}

void vqRollRegistry::teardown() {
    std::lock_guard guard(lists().lock);
    Lists& all = lists();
    for (auto* list : {&all.autoreleased, &all.rolling, &all.stopping}) {
        if (list->empty()) {
            list->shrink_to_fit();
        }
    }
    all.lastStep = -1.0;
}
