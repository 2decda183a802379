/*
 * Runs the dissolution of a class as a node attached to its detail screen. Start stores the class
 * record and StartDissolve picks the step: the verification dialog while the school context asks
 * for it, otherwise a confirmation box whose OK posts the delete request. The reply either leads
 * back to StartDissolve, shows a refusal, or reports success and has the zones read again.
 * Answering the success box pops the detail scene.
 */
#include "features/classmgr/handover/vqClassMgrDissolveFlow.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kResultVerificationExpired = 10002;
constexpr int kResultWrongCode = 10001;
constexpr float kToastSeconds = 2;

}  // namespace

vqClassMgrDissolveFlow::~vqClassMgrDissolveFlow() {
    CC_SAFE_RELEASE(m_pDialog);
    CC_SAFE_RELEASE(m_pClass);
}

bool vqClassMgrDissolveFlow::Start(CCNode* detail, CClassMgrClassInfo* classInfo) {
    if (!detail || !classInfo)
        return false;
    // The code goes to the login name, so only a mobile number can receive it.
    if (!IsMobilePhoneNumber(vqApp::GetLoginName())) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString("@class_mgr_dismiss_usename_not_phoneno"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        // True here means the tap was answered with a message, although no flow was created.
        return true;
    }
    // The tag lets a second tap find the flow already attached, so a detail screen keeps one flow
    // and one verification dialog.
    auto* flow = dynamic_cast<vqClassMgrDissolveFlow*>(detail->getChildByTag(kTag));
    if (!flow) {
        flow = new vqClassMgrDissolveFlow();
        flow->autorelease();
        flow->setTag(kTag);
        detail->addChild(flow);
    }
    // Retain comes before release because a second tap can pass the record already held; the other
    // order could free it before it is stored again.
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(flow->m_pClass);
    flow->m_pClass = classInfo;
    flow->StartDissolve();
    return true;
}

void vqClassMgrDissolveFlow::StartDissolve() {
    if (!vqSchoolMgrContext::getInstance().NeedsSmsVerification()) {
        GetDialogServices().ShowMessageBoxFor(
            GetRscString("@class_mgr_class_confirmdismis", ""),
            {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqClassMgrDissolveFlow::OnDissolveConfirmed));
        return;
    }
    OpenVerifyDialog();
}

void vqClassMgrDissolveFlow::OpenVerifyDialog() {
    // A dialog that has already left its parent is not closed again; the flow only drops its own
    // reference to it below.
    if (m_pDialog && m_pDialog->getParent())
        m_pDialog->Close();
    CC_SAFE_RELEASE_NULL(m_pDialog);
    m_pDialog = vqClassMgrVerifyDialog::create(this, "opschool", "@class_mgr_dismiss_class_warning");
    CC_SAFE_RETAIN(m_pDialog);
    if (m_pDialog && getParent())
        getParent()->addChild(m_pDialog, vqClassMgrVerifyDialog::kZOrder);
}

void vqClassMgrDissolveFlow::OnDissolveConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        RequestDeleteClass();
}

void vqClassMgrDissolveFlow::RequestDeleteClass() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    // The waiting display appears only when the post was accepted, since OnClassDeleted is what
    // hides it.
    if (client && client->PostForm("/platform/class/deleteclass", this,
                                   httpresponse_selector(vqClassMgrDissolveFlow::OnClassDeleted), nullptr,
                                   true, &params))
        vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
}

void vqClassMgrDissolveFlow::OnClassDeleted(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    // Starts at -1 so that an unset result cannot pass for 0, which means success below.
    int result = -1;
    vqJson* reply = vqClassMgrRecord::ActionReply(status, response, &result);
    if (!reply)
        return;
    if (result == kResultVerificationExpired) {
        // Clearing comes before the restart because StartDissolve asks this same context whether
        // verification is needed.
        vqSchoolMgrContext::getInstance().ClearVerification();
        StartDissolve();
        return;
    }
    // Unlike an expired verification, a wrong code leaves the context's state untouched: 10001
    // shows the toast for 2 seconds and starts again.
    if (result == kResultWrongCode) {
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_invalidconfirmcode", ""), 0, kToastSeconds,
                                               ccWHITE, ccBLACK);
        StartDissolve();
        return;
    }
    if (result != 0) {
        vqClassMgrRecord::ShowRefusal(reply);
        return;
    }
    std::string text;
    FormatRscString(&text, "@class_mgr_dismiss_successed",
                    vqClassMgrHelper::ShownText(m_pClass->m_strName).c_str());
    GetDialogServices().ShowMessageBoxFor(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqClassMgrDissolveFlow::OnDissolvedAnswered));
    // The zones are requested right away, without waiting for the user to answer the success box.
    GetSessionDataServices().ReadZoneList();
}

// The class is gone: its detail screen closes.
void vqClassMgrDissolveFlow::OnDissolvedAnswered(int, int, void*, void*) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // Pops only while the running scene's user object is this detail screen; otherwise a late
    // answer would close whichever scene is on top by then.
    if (getParent() && running && running->getUserObject() == getParent())
        director->popScene();
}
