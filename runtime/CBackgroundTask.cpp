/*
 * Moves a task through its states and fires an event at each change, with the progress and the
 * task itself as arguments.
 */
#include "runtime/CBackgroundTask.h"

#include <cstdint>

CBackgroundTask::~CBackgroundTask() {
    if (m_pFollowUp)
        m_pFollowUp->release();
}

void CBackgroundTask::SetFollowUp(cocos2d::CCObject* message) {
    // Retained before the old one is released, so setting the same message again cannot free it.
    if (message)
        message->retain();
    if (m_pFollowUp)
        m_pFollowUp->release();
    m_pFollowUp = message;
}

bool CBackgroundTask::Reset() {
    SetState(kIdle);
    return true;
}

bool CBackgroundTask::Start() {
    SetState(kRunning);
    // A false Prepare ends as kDone with progress 100, although Start returns false.
    if (!Prepare()) {
        SetState(kDone);
        return false;
    }
    SetState(kRunning);
    if (!Run()) {
        SetState(kFailed);
        return false;
    }
    // The state is left as Run set it; Finish reports the end.
    return true;
}

void CBackgroundTask::SetState(int state) {
    m_nState = state;
    if (state == kDone)
        m_nProgress = 100;
    Fire(state, reinterpret_cast<void*>(static_cast<intptr_t>(m_nProgress)), this);
}

void CBackgroundTask::Finish(bool success) {
    SetState(success ? kDone : kFailed);
}

const char* CBackgroundTask::GetData(int* outLength) {
    if (outLength)
        *outLength = 0;
    return nullptr;
}

bool CBackgroundTask::Run() {
    m_nProgress = 0;
    return true;
}
