#include "features/schoolmgr/exit/vqExitShoolMngScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/home/vqSchoolManagerScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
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
constexpr const char* kCodeOperation = "changeclassmaster";
constexpr const char* kCodeReadyTitle = "setup_modify_phoneno_verify_button";
constexpr int kLeftSchoolRole = 2;

void SetLabel(CLCBase* parent, const char* name, const std::string& text) {
    SetChildText(parent, name, text.c_str());
}

void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr) {
        child->setVisible(false);
        child->RemoveTouchNode(child);
    }
}

}  // namespace

vqExitShoolMngScene* vqExitShoolMngScene::create(vqSchoolMngData* record) {
    auto* page = new vqExitShoolMngScene(record);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqExitShoolMngScene::scene(vqSchoolMngData* record) {
    vqExitShoolMngScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqExitShoolMngScene::~vqExitShoolMngScene() {
    StopWaiting();
}

int vqExitShoolMngScene::Kind() const {
    return mngData ? mngData->kind : vqSchoolMngData::kLeaves;
}

bool vqExitShoolMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    codeButton = FindChildAs<CLCButton>(root, "Button_17");
    codeField = FindChildAs<CLCEdit>(root, "TextField_14_0");
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* leave = FindChildAs<CLCButton>(root, "Button_48_0");
    auto* remove = FindChildAs<CLCButton>(root, "Button_48");
    if (!codeButton || !codeField || !back || !leave || !remove)
        return false;
    BindPopSceneOnClick(back);
    codeButton->event.SetHandler(this, event_selector(vqExitShoolMngScene::sendCode), nullptr);
    CLCButton* confirmButton = Removes() ? remove : leave;
    (Removes() ? leave : remove)->setVisible(false);
    confirmButton->event.SetHandler(this, event_selector(vqExitShoolMngScene::confirm), nullptr);
    ShowPerson();
    return true;
}

void vqExitShoolMngScene::ShowPerson() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* person = root->FindByName("Panel_26");
    const vqUserInfo* target = mngData ? dynamic_cast<vqUserInfo*>(mngData->target) : nullptr;
    const char* ownLogin = vqApp::GetLoginName();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    SetLabel(person, "Label_96_0_0", target ? target->name : user ? user->m_strUserName : "");
    SetLabel(person, "Label_96_0", target ? target->loginName : ownLogin);
    vqClassMgrAvatars::SetUserAvatar(person, "Image_65_0_1",
                                     target ? target->userId
                                     : user ? user->m_nUserID
                                            : 0,
                                     "Image_65_0", "Image_65");
    Hide(person, "Label_28_0");
    if (Removes()) {
        Hide(person, "Label_28_0_0");
        SetLabel(root, "Label_30", ownLogin);
        return;
    }
    SetLabel(root->FindByName("Panel_14"), "Label_6", GetRscString("@choolMgr_ExitShoolTitle", ""));
    SetLabel(person, "Label_28", GetRscString("@choolMgr_ExitShoolInfo", ""));
    SetLabel(root, "Label_30", target ? target->loginName : ownLogin);
}

void vqExitShoolMngScene::onExit() {
    // Replies of a page that went answer nobody, and its waiting box goes with it.
    vqApp::CancelRequestsOf(this);
    smsClient.Release();
    StopWaiting();
    m_codePending = m_confirmPending = false;
    CEasyScene::onExit();
}

void vqExitShoolMngScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

bool vqExitShoolMngScene::sendCode(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_codePending || vqCodeCountdown::SecondsLeft(codeButton) > 0)
        return true;
    CVQHttpClient* client = smsClient.Replace();
    if (!client || !vqCodeRequests::SendVeriCode(client, vqApp::GetAppId(), vqApp::GetLoginName(),
                                                 kCheckPhoneNumber, kCodeOperation, this,
                                                 httpresponse_selector(vqExitShoolMngScene::onSendCodeReply)))
        return true;
    m_codePending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqExitShoolMngScene::onSendCodeReply(int status, vqHttpResponse* response, void*) {
    m_codePending = false;
    StopWaiting();
    const bool sent = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
    smsClient.Release();
    if (sent)
        vqCodeCountdown::Start(codeButton, kCodeReadyTitle);
}

bool vqExitShoolMngScene::confirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_confirmPending)
        return true;
    const char* typed = codeField->GetText();
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_input_verify", nullptr, kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    vqHttpParams params;
    const vqUserInfo* target = mngData ? dynamic_cast<vqUserInfo*>(mngData->target) : nullptr;
    if (Removes()) {
        if (!target)
            return true;
        params.addUInt("user_id", static_cast<unsigned>(target->userId));
    }
    params.addInt("zone_id", GetSessionDataServices().GetSchoolZoneId());
    params.add("code", code.c_str());
    const char* path =
        Removes() ? "/platform/school/removeteacherfromschool" : "/platform/school/teacherexitschool";
    if (!client->PostForm(path, this, httpresponse_selector(vqExitShoolMngScene::onExitReply), nullptr, true,
                          &params))
        return true;
    m_confirmPending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqExitShoolMngScene::onExitReply(int status, vqHttpResponse* response, void*) {
    m_confirmPending = false;
    StopWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const vqUserInfo* target = mngData ? dynamic_cast<vqUserInfo*>(mngData->target) : nullptr;
    const std::string name = target ? target->name : vqApp::GetLoginName();
    const char* outcome =
        GetRscString(Removes() ? "@choolMgr_remove_fromschool" : "@choolMgr_exit_fromschool", "");
    const std::string text = "\t\t" + name + "\n\t" + outcome;
    if (mngData)
        mngData->done = true;
    if (!Removes()) {
        // The user is no longer of the school: no right of its management is left, and the session's zones
        // are read again so the school goes from them.
        if (CUserLoginInfo* user = vqApp::GetLoginUserInfo())
            user->m_nUserRole = kLeftSchoolRole;
        vqSchoolMgrContext::getInstance().accessLevel = 2;
    }
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqExitShoolMngScene::onResultClosed));
}

void vqExitShoolMngScene::onResultClosed(int, int, void*, void*) {
    if (Removes()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    retain();
    if (!GetSessionDataServices().ReadZoneListFor(this,
                                                  (SEL_vqCallBack)(&vqExitShoolMngScene::onZonesReread)))
        ReturnToHome();
    release();
}

void vqExitShoolMngScene::onZonesReread(int, int) {
    ReturnToHome();
}

// Back to the school manager's home (which tells a user without a right so), or as far as there is.
void vqExitShoolMngScene::ReturnToHome() {
    CCDirector* director = CCDirector::sharedDirector();
    int count = director->getSceneStackCount();
    while (count > 1) {
        CCScene* scene = director->getSceneStackLevelScene(count - 1);
        if (scene && dynamic_cast<vqSchoolManagerScene*>(scene->getUserObject()))
            break;
        --count;
    }
    director->popToSceneStackLevel(count);
}
