#include "features/login/vqDataWipe.h"

#include "app/AppDelegateBase.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqDialogServices.h"

namespace {

constexpr float kWriterCheckSeconds = 0.1f;
// A transfer that is still writing after this long keeps the data: nothing is deleted under it.
constexpr float kWriterWaitSeconds = 10;

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

bool vqDataWipe::Start(cocos2d::CCObject* target, SEL_vqDataWiped callback) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !vqClearAllDataThread::IsWipeableRoot(app->GetRootDir())) {
        cocos2d::CCLog("data wipe: no folder to wipe");
        return false;
    }
    // Held by itself until the answer, so that the worker's hold is never the only one.
    auto* wipe = new vqDataWipe(target, callback);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
    // No log file stays open, and no transfer writes, in the folder that goes.
    app->ArchiveLogs();
    app->PauseBackgroundWriters(true);
    Scheduler()->scheduleSelector(schedule_selector(vqDataWipe::OnWritersTick), wipe, kWriterCheckSeconds,
                                  false);
    return true;
}

vqDataWipe::vqDataWipe(cocos2d::CCObject* target, SEL_vqDataWiped callback)
    : m_pTarget(target), m_pCallback(callback) {
    if (m_pTarget)
        m_pTarget->retain();
}

vqDataWipe::~vqDataWipe() {
    if (m_pTarget)
        m_pTarget->release();
}

void vqDataWipe::OnWritersTick(float dt) {
    AppDelegateBase* app = GetAppDelegateBase();
    const bool idle = app && app->AreBackgroundWritersIdle();
    // Only a transfer in progress counts against the limit: the pause itself is taken at once.
    if (!idle && app && app->AreBackgroundTransfersRunning())
        m_fWaited += dt;
    if (!idle && app && m_fWaited < kWriterWaitSeconds)
        return;
    Scheduler()->unscheduleSelector(schedule_selector(vqDataWipe::OnWritersTick), this);
    if (!idle) {
        cocos2d::CCLog("data wipe: a transfer is still writing");
        OnWiped(false);
        return;
    }
    if (!vqClearAllDataThread::Start(app->GetRootDir(), this, datawiped_selector(vqDataWipe::OnWiped))) {
        cocos2d::CCLog("data wipe: cannot start");
        EndWait();
        release();
    }
}

void vqDataWipe::EndWait() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->PauseBackgroundWriters(false);
    GetDialogServices().HideWaitingBox();
}

void vqDataWipe::OnWiped(bool wiped) {
    EndWait();
    AppDelegateBase* app = GetAppDelegateBase();
    // The saved accounts live beside the data folder: the wipe is done only when they are gone too.
    const bool accountsCleared = wiped && app && app->ClearSavedAccounts();
    const bool done = wiped && accountsCleared;
    if (!done)
        cocos2d::CCLog("data wipe: failed");
    GetDialogServices().ShowMsgBox(done ? "@msg_mysetup_clearalldata_finish" : "@msg_mysetup_clearalldata_failed",
                                   nullptr, kMsgBoxOk, nullptr, nullptr);
    if (m_pTarget && m_pCallback && !m_pTarget->isSingleReference())
        (m_pTarget->*m_pCallback)(done);
    release();
}
