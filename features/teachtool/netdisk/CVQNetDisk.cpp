/*
 * Queues network-disk tasks and routes their results. Each operation builds a task and passes it
 * to AddTask, which retains it and makes this client its handler; Pump moves it from m_pending to
 * m_running and starts it. OnTaskEnded then hands the result to the requester and drops the
 * queue's reference. For saves the client itself is the requester, so their results come back to
 * OnSaveDone.
 */
#include "features/teachtool/netdisk/CVQNetDisk.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/teachtool/netdisk/CNDGetFileList.h"
#include "features/teachtool/netdisk/CNDRemoveFile.h"
#include "features/teachtool/netdisk/CNDSaveFileToFolder.h"
#include "runtime/vqDialogServices.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <utility>

namespace {

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

// The object is autoreleased, so a caller that wants to keep it must retain it.
CVQNetDisk* CVQNetDisk::create(unsigned userId) {
    auto* disk = new CVQNetDisk();
    disk->m_nUserId = userId;
    disk->autorelease();
    return disk;
}

bool CVQNetDisk::SaveBoardFile(const std::string& localPath, const std::string& fileName,
                               const std::string& previous, cocos2d::CCNode* thumbnail,
                               const std::vector<std::string>* resources, bool showWait,
                               std::function<void(bool)> answer) {
    CNDSaveFileToFolder* task = CNDSaveFileToFolder::create();
    // showWait travels as the callback's user data and tells OnSaveDone whether to hide the
    // waiting box. When Init refuses, nothing is queued and answer is never called.
    if (!task->Init(m_nUserId, kBoardFolder, localPath, fileName, "", previous, this,
                    event_selector(CVQNetDisk::OnSaveDone), reinterpret_cast<void*>(showWait)))
        return false;
    if (thumbnail)
        task->SetThumbnail(thumbnail);
    if (resources)
        task->AddExtraFileList(*resources);
    // Stored only for an accepted task and before it is queued. The task's address can serve as
    // the key because the queue holds the task until its result has been delivered.
    if (answer)
        m_saveAnswers[task] = std::move(answer);
    AddTask(task);
    return true;
}

bool CVQNetDisk::SaveImage(const std::string& localPath, const std::string& fileName,
                           const std::string& description, bool showWait) {
    CNDSaveFileToFolder* task = CNDSaveFileToFolder::create();
    // No answer is registered for an image, so its outcome shows only as the message of
    // OnSaveDone.
    if (!task->Init(m_nUserId, kImageFolder, localPath, fileName, description, "", this,
                    event_selector(CVQNetDisk::OnSaveDone), reinterpret_cast<void*>(showWait)))
        return false;
    AddTask(task);
    return true;
}

bool CVQNetDisk::RemoveFile(const std::string& reference, cocos2d::CCObject* requester,
                            SEL_EventHandler callback, void* entry) {
    CNDRemoveFile* task = CNDRemoveFile::create();
    // The caller's object is the requester here: the result goes straight to its callback, with
    // entry as the user data.
    if (!task->Init(m_nUserId, kBoardFolder, reference, requester, callback, entry))
        return false;
    AddTask(task);
    return true;
}

bool CVQNetDisk::GetFileList(cocos2d::CCObject* requester, SEL_EventHandler callback) {
    CNDGetFileList* task = CNDGetFileList::create();
    if (!task->Init(m_nUserId, kBoardFolder, requester, callback, nullptr))
        return false;
    AddTask(task);
    return true;
}

bool CVQNetDisk::OnSaveDone(int result, void* task, void* data, void* hideWait) {
    if (hideWait)
        GetDialogServices().HideWaitingBox();
    if (auto answer = m_saveAnswers.find(static_cast<CNDTaskBase*>(task)); answer != m_saveAnswers.end()) {
        // Moved out and erased before the call, because the answer may start another save and so
        // change the map.
        std::function<void(bool)> tell = std::move(answer->second);
        m_saveAnswers.erase(answer);
        tell(result == CNDTaskBase::kSaved);
    }
    const char* message = static_cast<const char*>(data);
    if (result == CNDTaskBase::kSaved)
        ShowAutoClearMsg(GetMsgString("@nd_addfile_ok", ""));
    else
        ShowAutoClearMsg(message && *message ? message : GetMsgString("@nd_addfile_fail", ""));
    return true;
}

CVQNetDisk::~CVQNetDisk() {
    Scheduler()->unscheduleSelector(schedule_selector(CVQNetDisk::Pump), this);
    for (CNDTaskBase* task : m_pending)
        task->release();
    // A running task may still hear a reply: it must not call back into this client.
    for (CNDTaskBase* task : m_running) {
        // The handler is cleared first, since others may still hold the task after this release.
        task->ClearHandler();
        task->release();
    }
}

void CVQNetDisk::AddTask(CNDTaskBase* task) {
    if (!task)
        return;
    task->retain();
    // The client listens first, not the requester, so that OnTaskEnded can do its bookkeeping
    // before passing the result on.
    task->SetHandler(this, event_selector(CVQNetDisk::OnTaskEnded), nullptr);
    {
        CAutoLock lock(*this);
        m_pending.push_back(task);
    }
    // An interval of 0 runs the pump each frame. It may be scheduled already by an earlier task.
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
            // The task must be listed as running before Start: it can fail inside that call, and
            // OnTaskEnded ignores a task it does not find here.
            m_running.push_back(task);
        }
        more = !m_pending.empty();
    }
    // Unscheduled before Start, so that a task queued from within Start schedules the pump again.
    // With two tasks waiting, the first frame starts one and the second frame starts the other and
    // stops the pump.
    if (!more)
        Scheduler()->unscheduleSelector(schedule_selector(CVQNetDisk::Pump), this);
    // Called outside the lock, as Start may run callbacks that queue further tasks.
    if (task)
        task->Start();
}

bool CVQNetDisk::OnTaskEnded(int code, void* p1, void* data, void*) {
    auto* task = static_cast<CNDTaskBase*>(p1);
    auto running = std::find(m_running.begin(), m_running.end(), task);
    if (running == m_running.end())
        return false;
    // Removed before the requester is called: if the callback destroys this client, the destructor
    // will not release the task a second time.
    m_running.erase(running);
    bool answer = false;
    cocos2d::CCObject* requester = task->GetRequester();
    // The task holds the requester: when nobody else does, the requester has gone.
    if (requester && !requester->isSingleReference() && task->GetRequesterCallback()) {
        // The task's handler is switched to the requester and the same result is fired again, this
        // time with the requester's own user data.
        task->SetHandler(requester, task->GetRequesterCallback(), task->GetRequesterData());
        answer = task->Fire(code, task, data);
    }
    task->ClearHandler();
    // Balances the retain of AddTask; the task may be destroyed here.
    task->release();
    return answer;
}
