#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

#include <deque>
#include <vector>

class CNDTaskBase;

// The network-disk client's task queue: tasks wait until the pump starts them, one per frame, and
// several may run at once. Each final result goes to the task's requester, unless nobody but the task
// holds the requester any longer. UI thread.
class CVQNetDisk : public cocos2d::CCObject, public CLockObject {
public:
    static CVQNetDisk* create();
    ~CVQNetDisk() override;

    // Queues an initialised task (retained) and makes sure the pump runs.
    void AddTask(CNDTaskBase* task);
    // Starts the first waiting task; runs again next frame while tasks wait.
    void Pump(float dt);
    // The final result of a running task: handed to its requester, whose answer is returned.
    bool OnTaskEnded(int code, void* task, void* data, void* userData);

    size_t GetPendingCount() const { return m_pending.size(); }
    size_t GetRunningCount() const { return m_running.size(); }

private:
    std::deque<CNDTaskBase*> m_pending;   // retained
    std::vector<CNDTaskBase*> m_running;  // retained
};
