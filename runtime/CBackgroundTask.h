#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

// A file transfer owned on the UI thread. It hands its job to the background thread and reports its
// states through its event: id = the new state, p1 = the progress in percent (as an integer), p2 = the
// task.
class CBackgroundTask : public cocos2d::CCObject, public CVQEvent {
public:
    enum State { kIdle = 0, kRunning = 1, kDone = 2, kFailed = 3, kNotAvailableYet = 5 };
    enum Kind { kBase = 0, kDownload = 1, kUpload = 2 };

    CBackgroundTask() = default;
    ~CBackgroundTask() override;

    virtual bool Reset();
    // Fires running; when Prepare finds nothing to transfer fires done and answers false; else fires
    // running again and runs, firing failed when the run cannot start.
    virtual bool Start();
    virtual bool Cancel() { return true; }
    virtual void SetState(int state);
    virtual int GetKind() { return m_nKind; }
    // A failure is reported as failure whatever the settings say.
    virtual void Finish(bool success);
    virtual void SetKeepData(bool /*keep*/) {}
    virtual bool GetKeepData() { return false; }
    virtual void OnBodyData(const char* /*data*/, int /*length*/) {}
    virtual void OnHeaderData(const char* /*data*/, int /*length*/) {}
    // The kept transfer log; null when there is none.
    virtual const char* GetData(int* outLength);
    virtual bool Run();
    // True when something needs transferring.
    virtual bool Prepare() { return false; }

    // The message handed on when the transfer completes (a chat message to send, say); retained, so a node
    // that restarts its transfer gives the same message to the new task and it is freed once.
    void SetFollowUp(cocos2d::CCObject* message);
    cocos2d::CCObject* GetFollowUp() const { return m_pFollowUp; }

    int GetState() const { return m_nState; }
    int GetProgress() const { return m_nProgress; }
    int GetRetries() const { return m_nRetries; }

protected:
    int m_nState = kIdle;
    int m_nMaxRetries = 3;
    int m_nRetries = 0;
    int m_nProgress = 0;
    int m_nKind = kBase;
    cocos2d::CCObject* m_pFollowUp = nullptr;
};

// The member function a job's reports reach on the UI thread: (state, param).
typedef void (CBackgroundTask::*SEL_JobCallback)(int state, void* param);
#define job_selector(_SELECTOR) (SEL_JobCallback)(&_SELECTOR)
