/*
 * Posts the chosen users to a class and handles the answer. Send() shows the waiting display and
 * OnReply() hides it, then branches into device check, refusal or success. The picker screen is
 * held as a plain pointer, so its owner must call Forget() when that screen goes.
 */
#include "features/classmgr/picker/vqClassMgrPickerRequest.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerScene.h"

using namespace cocos2d;

namespace {

constexpr int kResultSmsDeviceCheck = 414000;
constexpr int kSmsCheckPassed = 1001;
constexpr float kToastSeconds = 2;

void ShowOkBox(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqClassMgrPickerRequest* vqClassMgrPickerRequest::create() {
    auto* request = new vqClassMgrPickerRequest();
    request->autorelease();
    return request;
}

bool vqClassMgrPickerRequest::Send(const char* path, const std::vector<int>& users, int zoneId,
                                   int timeoutSeconds, vqPickerScene* screen) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.add("users", CClassMgrClassInfo::IdListText(users).c_str());
    params.addUInt("zone_id", static_cast<unsigned>(zoneId));
    if (!client || !client->PostForm(path, this, httpresponse_selector(vqClassMgrPickerRequest::OnReply),
                                     nullptr, true, &params, 0, timeoutSeconds)) {
        ShowOkBox(GetMsgString("@error_unknown"));
        return false;
    }
    // Set only once the request is on its way; a failed Send() shows no waiting display and
    // remembers no screen.
    m_pScreen = screen;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

// A call for some other screen changes nothing.
void vqClassMgrPickerRequest::Forget(vqPickerScene* screen) {
    if (screen == m_pScreen)
        m_pScreen = nullptr;
}

void vqClassMgrPickerRequest::OnReply(int status, vqHttpResponse* response, void*) {
    // Done ahead of the returns below, so that a failed reply also ends the wait.
    vqClassMgrHelper::HideWaiting();
    int result = -1;
    vqJson* reply = vqClassMgrRecord::ActionReply(status, response, &result);
    if (!reply)
        return;
    // Must be tested before the general non-zero case, which would otherwise show the check as a
    // refusal.
    if (result == kResultSmsDeviceCheck) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqClassMgrPickerRequest::OnSmsVerified),
                                              0);
        return;
    }
    if (result != 0) {
        vqClassMgrRecord::ShowRefusal(reply);
        return;
    }
    GetDialogServices().ShowMessageBoxFor("@class_mgr_join_class_sucess", {{"@btntxt_ok", vqAnswers::kOk}},
                                          this, msgbox_selector(vqClassMgrPickerRequest::OnSuccessAnswered));
}

// Passing the check only brings a toast; the post is not repeated here, so the user has to confirm
// the choice again.
void vqClassMgrPickerRequest::OnSmsVerified(int eventId, int) {
    if (eventId == kSmsCheckPassed)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@create_important_tips_ok", ""), 0,
                                               kToastSeconds, ccWHITE, ccBLACK);
}

void vqClassMgrPickerRequest::OnSuccessAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // Pops only when the running scene still belongs to the picker. If another scene has come on
    // top by the time the box is answered, popScene() would remove that one instead.
    if (m_pScreen && running && running->getUserData() == static_cast<void*>(m_pScreen))
        director->popScene();
    m_pScreen = nullptr;
}
