#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

#include "runtime/CVQEvent.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CNDTaskBase;
namespace cocos2d {
class CCNode;
}

// The network-disk client's task queue: tasks wait until the pump starts them, one per frame, and
// several may run at once. Each final result goes to the task's requester, unless nobody but the task
// holds the requester any longer. UI thread. The operations below make one task each for the disk of
// the owner given at creation and answer true when it was queued.
class CVQNetDisk : public cocos2d::CCObject, public CLockObject {
public:
    static constexpr const char* kBoardFolder = "TTWhiteBoard";
    static constexpr const char* kImageFolder = "TTImage";

    static CVQNetDisk* create(unsigned userId = 0);
    ~CVQNetDisk() override;

    // The saves end in OnSaveDone, which tells the user how they went.
    bool SaveBoardFile(const std::string& localPath, const std::string& fileName, const std::string& previous,
                       cocos2d::CCNode* thumbnail, const std::vector<std::string>* resources, bool showWait,
                       std::function<void(bool saved)> answer = {});
    bool SaveImage(const std::string& localPath, const std::string& fileName, const std::string& description,
                   bool showWait);
    bool RemoveFile(const std::string& reference, cocos2d::CCObject* requester, SEL_EventHandler callback,
                    void* entry);
    bool GetFileList(cocos2d::CCObject* requester, SEL_EventHandler callback);
    // data: the task's own message or null; userData set: the waiting box goes.
    bool OnSaveDone(int result, void* task, void* data, void* userData);

    // Queues an initialised task (retained) and makes sure the pump runs.
    void AddTask(CNDTaskBase* task);
    // Starts the first waiting task; runs again next frame while tasks wait.
    void Pump(float dt);
    // The final result of a running task: handed to its requester, whose answer is returned.
    bool OnTaskEnded(int code, void* task, void* data, void* userData);

    size_t GetPendingCount() const { return m_pending.size(); }
    size_t GetRunningCount() const { return m_running.size(); }
    unsigned GetUserId() const { return m_nUserId; }

private:
    unsigned m_nUserId = 0;
    std::map<CNDTaskBase*, std::function<void(bool)>> m_saveAnswers;
    std::deque<CNDTaskBase*> m_pending;   // retained
    std::vector<CNDTaskBase*> m_running;  // retained
};
