#include "features/login/wipe/vqDataWipe.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqLoginRoad.h"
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
    if (!vqClearAllDataThread::IsWipeableRoot(vqApp::GetRootDir())) {
        cocos2d::CCLog("data wipe: no folder to wipe");
        return false;
    }
    // Held by itself until the answer, so that the worker's hold is never the only one.
    auto* wipe = new vqDataWipe(target, callback);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255),
                                                     cocos2d::ccc3(0, 0, 0));
    // No log file stays open, and no transfer writes, in the folder that goes.
    vqApp::ArchiveLogs();
    vqApp::PauseBackgroundWriters(true);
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
    const bool idle = vqApp::AreBackgroundWritersIdle();
    // Only a transfer in progress counts against the limit: the pause itself is taken at once.
    if (!idle && vqApp::AreBackgroundTransfersRunning())
        m_fWaited += dt;
    if (!idle && m_fWaited < kWriterWaitSeconds)
        return;
    Scheduler()->unscheduleSelector(schedule_selector(vqDataWipe::OnWritersTick), this);
    if (!idle) {
        cocos2d::CCLog("data wipe: a transfer is still writing");
        OnWiped(false);
        return;
    }
    if (!vqClearAllDataThread::Start(vqApp::GetRootDir(), this, datawiped_selector(vqDataWipe::OnWiped))) {
        cocos2d::CCLog("data wipe: cannot start");
        EndWait();
        release();
    }
}

void vqDataWipe::EndWait() {
    vqApp::PauseBackgroundWriters(false);
    GetDialogServices().HideWaitingBox();
}

void vqDataWipe::OnWiped(bool wiped) {
    EndWait();
    // The saved accounts live beside the data folder: the wipe is done only when they are gone too.
    const bool accountsCleared = wiped && vqApp::ClearSavedAccounts();
    const bool done = wiped && accountsCleared;
    if (!done)
        cocos2d::CCLog("data wipe: failed");
    GetDialogServices().ShowMsgBox(
        done ? "@msg_mysetup_clearalldata_finish" : "@msg_mysetup_clearalldata_failed", nullptr, kMsgBoxOk,
        nullptr, nullptr);
    if (m_pTarget && m_pCallback && !m_pTarget->isSingleReference())
        (m_pTarget->*m_pCallback)(done);
    release();
}
