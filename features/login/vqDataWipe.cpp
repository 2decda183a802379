#include "features/login/vqDataWipe.h"

#include "app/AppDelegateBase.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqDialogServices.h"

bool vqDataWipe::Start(cocos2d::CCObject* target, SEL_vqDataWiped callback) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return false;
    // Held by itself until the answer, so that the worker's hold is never the only one.
    auto* wipe = new vqDataWipe(target, callback);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
    // No log file stays open in the folder that goes.
    app->ArchiveLogs();
    if (!vqClearAllDataThread::Start(app->GetRootDir(), wipe, datawiped_selector(vqDataWipe::OnWiped))) {
        cocos2d::CCLog("data wipe: cannot start");
        GetDialogServices().HideWaitingBox();
        wipe->release();
        return false;
    }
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

void vqDataWipe::OnWiped(bool wiped) {
    GetDialogServices().HideWaitingBox();
    AppDelegateBase* app = GetAppDelegateBase();
    // The saved accounts live beside the data folder: the wipe is done only when they are gone too.
    const bool accountsCleared = app && app->ClearSavedAccounts();
    const bool done = wiped && accountsCleared;
    if (!done)
        cocos2d::CCLog("data wipe: failed");
    GetDialogServices().ShowMsgBox(done ? "@msg_mysetup_clearalldata_finish" : "@msg_mysetup_clearalldata_failed",
                                   nullptr, kMsgBoxOk, nullptr, nullptr);
    if (m_pTarget && m_pCallback && !m_pTarget->isSingleReference())
        (m_pTarget->*m_pCallback)(done);
    release();
}
