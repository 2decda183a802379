/*
 * Takes a user from a scanned link, or from a class already chosen, to the join result screen. A
 * scan is parsed to a zone id, the class is fetched, and a confirmation leads into JoinClass(),
 * which is also the direct entry. Replies carry the zone id they were asked for, and one that does
 * not match the current state is dropped.
 */
#include "features/classmgr/join/vqClassMgrJoinFlow.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/join/vqClassMgrJoinSucessScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassShareLink.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

#include <string>

using namespace cocos2d;

vqClassMgrJoinFlow* vqClassMgrJoinFlow::create() {
    auto* flow = new vqClassMgrJoinFlow();
    flow->autorelease();
    return flow;
}

vqClassMgrJoinFlow::~vqClassMgrJoinFlow() {
    CC_SAFE_RELEASE(m_pClass);
}

// Retaining first matters: OnJoinConfirmed() leads here with the very object m_pClass already
// holds.
void vqClassMgrJoinFlow::SetClass(CClassMgrClassInfo* classInfo) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

void vqClassMgrJoinFlow::ShowFailure(const char* text) {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

void vqClassMgrJoinFlow::JoinScanned(const char* text) {
    if (!text || !*text)
        return;
    // Zero stands for a text that holds no class link.
    m_nScannedId = ParseClassShareUrl(text);
    if (m_nScannedId == 0) {
        ShowFailure("@class_mgr_class_join_fail3");
        return;
    }
    // Every scan starts from an empty record: nothing of an earlier class may reach this one.
    auto* scanned = new CClassMgrClassInfo();
    scanned->m_nZoneId = m_nScannedId;
    SetClass(scanned);
    // Gives up the reference from new; SetClass() has taken its own.
    scanned->release();
    m_pClass->RequestClassInfo({this, classmgr_selector(vqClassMgrJoinFlow::OnClassInfo), m_nScannedId});
}

void vqClassMgrJoinFlow::OnClassInfo(int status, int userValue) {
    // After scanning class 12 and then 15, a late reply for 12 carries 12 against 15 and is
    // ignored.
    if (!m_pClass || userValue != m_nScannedId)
        return;
    // The id is compared again because the reply may have changed the record.
    if (status != 200 || m_pClass->m_nZoneId != m_nScannedId) {
        ShowFailure("@class_mgr_class_join_fail2");
        return;
    }
    std::string question;
    FormatMsgString(&question, "@class_mgr_join_class_info3", m_pClass->m_strName.c_str());
    GetDialogServices().ShowMessageBoxFor(
        question.c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(vqClassMgrJoinFlow::OnJoinConfirmed));
}

void vqClassMgrJoinFlow::OnJoinConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk && m_pClass)
        JoinClass(m_pClass);
}

void vqClassMgrJoinFlow::JoinClass(CClassMgrClassInfo* classInfo) {
    if (!classInfo)
        return;
    SetClass(classInfo);
    classInfo->RequestApplyJoin(
        {this, classmgr_selector(vqClassMgrJoinFlow::OnApplied), classInfo->m_nZoneId});
}

void vqClassMgrJoinFlow::OnApplied(int status, int userValue) {
    // The server's message of a refusal was shown with the reply.
    if (status != 200 || !m_pClass || userValue != m_pClass->m_nZoneId)
        return;
    // The zone list is read again before the result screen opens, since the application may have
    // changed it.
    GetSessionDataServices().ReadZoneList();
    if (CCScene* result = vqClassMgrJoinSucessScene::scene(m_pClass, m_pClass->m_nAutoAdmit))
        CCDirector::sharedDirector()->pushScene(result);
}
