#include "base/vqRollTaskRegistry.h"

#include "base/vqClock.h"
#include "base/vqLockObject.h"
#include "base/vqRollTask.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLongestWaitMs = 100;

struct Lists {
    vqLockObject lock;
    std::vector<vqRollTask*> releases;  // one reference per entry
    std::vector<vqRollTask*> tasks;     // no reference
    std::vector<vqRollTask*> stops;     // one reference per entry
    double lastStep = 0;
};

// Made at first use and never destroyed: tasks may leave the list while the process ends.
Lists& lists() {
    static Lists* instance = new Lists();
    return *instance;
}

std::vector<vqRollTask*> takeAll(std::vector<vqRollTask*>& list) {
    vqAutoLock guard(lists().lock);
    std::vector<vqRollTask*> taken;
    taken.swap(list);
    return taken;
}

bool contains(const std::vector<vqRollTask*>& list, vqRollTask* task) {
    return std::find(list.begin(), list.end(), task) != list.end();
}

// The task at index, retained for the call; null past the end, or for a task another thread is
// destroying (its destructor waits for the lock to leave the list).
vqRollTask* retainTaskAt(size_t index, bool* pastEnd) {
    vqAutoLock guard(lists().lock);
    *pastEnd = index >= lists().tasks.size();
    if (*pastEnd)
        return nullptr;
    vqRollTask* task = lists().tasks[index];
    return task->retainIfAlive() ? task : nullptr;
}

}  // namespace

void vqRollTaskRegistry::addRelease(vqRollTask* task) {
    vqAutoLock guard(lists().lock);
    lists().releases.push_back(task);
}

void vqRollTaskRegistry::addTask(vqRollTask* task) {
    vqAutoLock guard(lists().lock);
    if (!contains(lists().tasks, task))
        lists().tasks.push_back(task);
}

void vqRollTaskRegistry::removeTask(vqRollTask* task) {
    vqAutoLock guard(lists().lock);
    auto& tasks = lists().tasks;
    auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end())
        tasks.erase(found);
}

void vqRollTaskRegistry::addStop(vqRollTask* task) {
    vqAutoLock guard(lists().lock);
    if (contains(lists().stops, task))
        return;
    task->retain();
    lists().stops.push_back(task);
}

int vqRollTaskRegistry::step(double now) {
    Lists& all = lists();
    float elapsed = 0;
    {
        vqAutoLock guard(all.lock);
        if (all.lastStep > 0)
            elapsed = static_cast<float>(now - all.lastStep);
        all.lastStep = now;
    }
    for (vqRollTask* task : takeAll(all.releases))
        task->release();

    // By index: a task may add or remove tasks from inside its step.
    int wait = kLongestWaitMs;
    bool pastEnd = false;
    for (size_t index = 0; !pastEnd; ++index) {
        if (vqRollTask* task = retainTaskAt(index, &pastEnd)) {
            wait = std::min(wait, task->onRollStep(elapsed));
            task->release();
        }
    }

    for (vqRollTask* task : takeAll(all.stops)) {
        if (task->referenceCount() != 1)
            task->onRollStop(elapsed);
        task->release();
    }
    return wait;
}

int vq_roll_tasks() {
    return vqRollTaskRegistry::step(vq_now_seconds());
}
