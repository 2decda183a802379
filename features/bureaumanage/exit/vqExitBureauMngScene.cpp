#include "features/bureaumanage/exit/vqExitBureauMngScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kCheckPhoneNumber = 1;
constexpr const char* kCodeOperation = "exitbureau";
constexpr const char* kCodeReadyTitle = "setup_modify_phoneno_verify_button";
// A user who left the bureau is no bureau user any more.
constexpr int kLeftBureauRole = 2;

void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(false);
}

const vqUserInfo* TargetOf(const vqSchoolMngData* record) {
    return record ? dynamic_cast<const vqUserInfo*>(record->target) : nullptr;
}

}  // namespace

vqExitBureauMngScene* vqExitBureauMngScene::create(vqSchoolMngData* record) {
    auto* page = new vqExitBureauMngScene(record);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqExitBureauMngScene::scene(vqSchoolMngData* record) {
    vqExitBureauMngScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqExitBureauMngScene::~vqExitBureauMngScene() {
    StopWaiting();
}

bool vqExitBureauMngScene::Removes() const {
    return mngData && mngData->kind == vqSchoolMngData::kRemoved;
}

bool vqExitBureauMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !TargetOf(mngData))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    codeButton = FindChildAs<CLCButton>(root, "Button_17");
    codeField = FindChildAs<CLCEdit>(root, "TextField_14_0");
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* leave = FindChildAs<CLCButton>(root, "Button_48_0");
    auto* remove = FindChildAs<CLCButton>(root, "Button_48");
    if (!codeButton || !codeField || !back || !leave || !remove || !root->FindByName("Panel_26"))
        return false;
    BindPopSceneOnClick(back);
    codeButton->EnsureTouchPriority(-201);
    codeButton->event.SetHandler(this, event_selector(vqExitBureauMngScene::sendCode), codeButton);
    CLCButton* confirmButton = Removes() ? remove : leave;
    (Removes() ? leave : remove)->setVisible(false);
    if (!Removes())
        confirmButton->SetText(GetRscString("@choolMgr_confirm_exit", ""));
    confirmButton->event.SetHandler(this, event_selector(vqExitBureauMngScene::confirm), nullptr);
    ShowPerson();
    return true;
}

void vqExitBureauMngScene::ShowPerson() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* person = root->FindByName("Panel_26");
    const vqUserInfo* target = TargetOf(mngData);
    SetChildText(person, "Label_96_0_0", target->name);
    SetChildText(person, "Label_96_0", target->loginName);
    vqClassMgrAvatars::SetUserAvatar(person, "Image_65_0_1", target->userId, "Image_65_0", "Image_65");
    Hide(person, "Label_28_0");
    if (Removes()) {
        Hide(person, "Label_2_2");
        const char* ownLogin = vqApp::GetLoginName();
        SetChildText(root, "Label_30", ownLogin ? ownLogin : "");
        return;
    }
    SetChildText(root, "Label_6", GetRscString("@bureaMgr_exit_bureau", ""));
    Hide(person, "Label_2");
    SetChildText(person, "Label_28", GetRscString("@bureaMgr_ExitbureauInfo", ""));
    SetChildText(root, "Label_30", target->loginName);
}

void vqExitBureauMngScene::onExit() {
    // Replies of a page that went answer nobody, and its waiting indicator goes with it.
    vqApp::CancelRequestsOf(this);
    smsClient.Release();
    StopWaiting();
    m_codePending = m_confirmPending = false;
    CEasyScene::onExit();
}

void vqExitBureauMngScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

// The button takes no taps while its request is on its way or its countdown runs.
bool vqExitBureauMngScene::sendCode(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_codePending || vqCodeCountdown::SecondsLeft(codeButton) > 0)
        return true;
    CVQHttpClient* client = smsClient.Replace();
    const char* login = vqApp::GetLoginName();
    if (!client || !vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), login ? login : "", kCheckPhoneNumber,
                                                 kCodeOperation, this,
                                                 httpresponse_selector(vqExitBureauMngScene::onSendCodeReply)))
        return true;
    m_codePending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqExitBureauMngScene::onSendCodeReply(int status, vqHttpResponse* response, void*) {
    m_codePending = false;
    StopWaiting();
    const bool sent = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
    smsClient.Release();
    if (sent)
        vqCodeCountdown::Start(codeButton, kCodeReadyTitle);
}

bool vqExitBureauMngScene::confirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_confirmPending)
        return true;
    const char* typed = codeField->GetText();
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@class_mgr_input_verify"), nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    vqHttpParams params;
    if (Removes())
        params.addUInt("user_id", static_cast<unsigned>(TargetOf(mngData)->userId));
    params.addInt("zone_id", vqBureauManagerScene::CurrentBureau());
    params.add("code", code.c_str());
    const char* path = Removes() ? "/platform/bureau/removememberfromedu" : "/platform/bureau/exitedu";
    if (!client->PostForm(path, this, httpresponse_selector(vqExitBureauMngScene::onExitReply), nullptr, true,
                          &params))
        return true;
    m_confirmPending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqExitBureauMngScene::onExitReply(int status, vqHttpResponse* response, void*) {
    m_confirmPending = false;
    StopWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const char* outcome = GetRscString(Removes() ? "@bureaMgr_remove_frombureau" : "@bureaMgr_exit_frombureau", "");
    const std::string text = "\t\t" + TargetOf(mngData)->name + "\n\t" + outcome;
    mngData->done = true;
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqExitBureauMngScene::onResultClosed));
}

void vqExitBureauMngScene::onResultClosed(int, int, void*, void*) {
    if (Removes())
        return PopToBureauPage<vqBureauTeacherMngScene>();
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo())
        user->m_nUserRole = kLeftBureauRole;
    // The bureau left goes from the session's zones too, or every bureau look-up would still offer it.
    retain();
    if (!GetSessionDataServices().ReadZoneListFor(this, (SEL_vqCallBack)(&vqExitBureauMngScene::onZonesReread)))
        PopToBureauPage<vqBureauManagerScene>();
    release();
}

void vqExitBureauMngScene::onZonesReread(int, int) {
    PopToBureauPage<vqBureauManagerScene>();
}
