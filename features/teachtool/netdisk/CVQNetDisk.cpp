#include "features/teachtool/netdisk/CVQNetDisk.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/teachtool/netdisk/CNDTaskBase.h"

#include <algorithm>

namespace {

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

CVQNetDisk* CVQNetDisk::create() {
    auto* disk = new CVQNetDisk();
    disk->autorelease();
    return disk;
}

CVQNetDisk::~CVQNetDisk() {
    Scheduler()->unscheduleSelector(schedule_selector(CVQNetDisk::Pump), this);
    for (CNDTaskBase* task : m_pending)
        task->release();
    // A running task may still hear a reply: it must not call back into this client.
    for (CNDTaskBase* task : m_running) {
        task->ClearHandler();
        task->release();
    }
}

void CVQNetDisk::AddTask(CNDTaskBase* task) {
    if (!task)
        return;
    task->retain();
    task->SetHandler(this, event_selector(CVQNetDisk::OnTaskEnded), nullptr);
    {
        CAutoLock lock(*this);
        m_pending.push_back(task);
    }
    if (!Scheduler()->isScheduled(schedule_selector(CVQNetDisk::Pump), this))
        Scheduler()->scheduleSelector(schedule_selector(CVQNetDisk::Pump), this, 0, false);
}

void CVQNetDisk::Pump(float) {
    CNDTaskBase* task = nullptr;
    bool more = false;
    {
        CAutoLock lock(*this);
        if (!m_pending.empty()) {
            task = m_pending.front();
            m_pending.pop_front();
            m_running.push_back(task);
        }
        more = !m_pending.empty();
    }
    if (!more)
        Scheduler()->unscheduleSelector(schedule_selector(CVQNetDisk::Pump), this);
    if (task)
        task->Start();
}

bool CVQNetDisk::OnTaskEnded(int code, void* p1, void* data, void*) {
    auto* task = static_cast<CNDTaskBase*>(p1);
    auto running = std::find(m_running.begin(), m_running.end(), task);
    if (running == m_running.end())
        return false;
    m_running.erase(running);
    bool answer = false;
    cocos2d::CCObject* requester = task->GetRequester();
    // The task holds the requester: when nobody else does, the requester has gone.
    if (requester && !requester->isSingleReference() && task->GetRequesterCallback()) {
        task->SetHandler(requester, task->GetRequesterCallback(), task->GetRequesterData());
        answer = task->Fire(code, task, data);
    }
    task->ClearHandler();
    task->release();
    return answer;
}
