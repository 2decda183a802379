#include "features/mysetup/phone/vqMdfPhoneScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <strings.h>

#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kMostNumberChars = 11;
constexpr int kMostCodeChars = 8;

// The first three characters, "****" and the four from the eighth on.
std::string masked(const std::string& number) {
    return number.substr(0, 3) + "****" + (number.size() > 7 ? number.substr(7, 4) : std::string());
}

void tell(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

void showWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void setEditable(CLCEdit* edit, bool editable) {
    edit->inputEnabled = editable;
    if (CRichEdit* editor = edit->GetEditor()) {
        editor->editable = editable;
        editor->setTouchEnabled(editable);
    }
}

}  // namespace

vqMdfPhoneScene* vqMdfPhoneScene::create() {
    auto* page = new vqMdfPhoneScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMdfPhoneScene::scene() {
    vqMdfPhoneScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

vqMdfPhoneScene::~vqMdfPhoneScene() {
    unschedule(schedule_selector(vqMdfPhoneScene::onCountdownTick));
    // The client's release lets go of the reference taken when it was made.
    if (m_pLoginClient)
        vqApp::ReleaseHttpClient(m_pLoginClient);
}

bool vqMdfPhoneScene::init() {
    if (!vqApp::GetLoginUserInfo() || !CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_2"))
        return false;
    m_pNumber = dynamic_cast<CLCEdit*>(FindControl("phone"));
    m_pCode = dynamic_cast<CLCEdit*>(FindControl("TextField_7"));
    m_pSend = dynamic_cast<CLCButton*>(FindControl("Button_12"));
    m_pSubmit = dynamic_cast<CLCButton*>(FindControl("Button_4"));
    if (!m_pNumber || !m_pCode || !m_pSend || !m_pSubmit)
        return false;
    m_pNumber->SetMaxTextCount(kMostNumberChars);
    m_pCode->SetMaxTextCount(kMostCodeChars);
    m_pSend->SetText("");
    m_countdown.Attach(m_pSend, FindControl("Label_send"));
    m_pSend->event.SetHandler(this, event_selector(vqMdfPhoneScene::onSendCodeClicked), nullptr);
    m_pSubmit->event.SetHandler(this, event_selector(vqMdfPhoneScene::onSubmitClicked), nullptr);
    return true;
}

void vqMdfPhoneScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!first || !user)
        return;
    m_strCurrent = user->m_strLoginName;
    m_pNumber->SetPlainText(masked(m_strCurrent));
    setEditable(m_pNumber, false);
}

std::string vqMdfPhoneScene::typed(CLCEdit* edit) const {
    const std::string text = edit->GetText() ? edit->GetText() : "";
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string vqMdfPhoneScene::codePhone() {
    if (m_nStep == 0)
        return m_strCurrent;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string number = typed(m_pNumber);
    if (number.empty())
        tell("@msg_mysetup_input_num");
    else if (user && strcasecmp(number.c_str(), user->m_strLoginName.c_str()) == 0)
        tell("@msg_mysetup_input_dif_num");
    else if (user && user->m_nUserRole != kPupilRole && !IsMobilePhoneNumber(number.c_str()))
        tell("@msg_invalidphoneno");
    else
        return number;
    return std::string();
}

bool vqMdfPhoneScene::post(const char* path, vqHttpParams* params, SEL_HttpResponse callback) {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api || !vqCodeRequests::PostForm(api, path, params, this, callback))
        return false;
    m_bBusy = true;
    showWaiting();
    return true;
}

// The reply has come: the next tap may send again.
void vqMdfPhoneScene::settle() {
    m_bBusy = false;
}

bool vqMdfPhoneScene::onSendCodeClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_bBusy || m_countdown.SecondsLeft() > 0)
        return true;
    const std::string phone = codePhone();
    if (phone.empty())
        return true;
    vqHttpParams params;
    vqCodeRequests::AddSmsSignature(&params, phone);
    post("/platform/SMS/SendSMSCode", &params, httpresponse_selector(vqMdfPhoneScene::onSendCodeReply));
    return true;
}

void vqMdfPhoneScene::onSendCodeReply(int status, vqHttpResponse* response, void*) {
    settle();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    m_countdown.Start();
    schedule(schedule_selector(vqMdfPhoneScene::onCountdownTick), 1.0f);
}

void vqMdfPhoneScene::onCountdownTick(float) {
    if (!m_countdown.Tick())
        unschedule(schedule_selector(vqMdfPhoneScene::onCountdownTick));
}

void vqMdfPhoneScene::stopCountdown() {
    unschedule(schedule_selector(vqMdfPhoneScene::onCountdownTick));
    m_countdown.Stop();
}

bool vqMdfPhoneScene::onSubmitClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_bBusy)
        return true;
    vqHttpParams params;
    if (m_nStep == 0) {
        const std::string code = typed(m_pCode);
        if (code.empty()) {
            tell("@msg_mysetup_input_verify");
            return true;
        }
        params.add("code", code.c_str());
        params.add("phone", m_strCurrent.c_str());
        post("/platform/SMS/CheckSMSCode", &params, httpresponse_selector(vqMdfPhoneScene::onCheckCodeReply));
        return true;
    }
    const std::string number = codePhone();
    if (number.empty())
        return true;
    params.add("phone", number.c_str());
    params.add("sign", m_strTicket.c_str());
    params.add("code", typed(m_pCode).c_str());
    post("/platform/register/ChangeLoginName", &params, httpresponse_selector(vqMdfPhoneScene::onChangeLoginNameReply));
    return true;
}

void vqMdfPhoneScene::onCheckCodeReply(int status, vqHttpResponse* response, void*) {
    settle();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    if (NormalizeReplyResult(reply) != 0) {
        tell("@msg_invalidconfirmcode");
        return;
    }
    m_nStep = 1;
    m_strTicket = reply->getString("data", "");
    m_pNumber->SetPlainText("");
    setEditable(m_pNumber, true);
    m_pCode->SetPlainText("");
    stopCountdown();
    m_pSubmit->SetText(GetRscString("@btntxt_common_submit", ""));
}

void vqMdfPhoneScene::onChangeLoginNameReply(int status, vqHttpResponse* response, void*) {
    settle();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !user)
        return;
    stopCountdown();
    m_strNewName = typed(m_pNumber);
    vqApp::RenameSavedAccount(user->m_strLoginName, m_strNewName);
    user->m_strLoginName = m_strNewName;
    vqApp::SaveLoginUserInfo();
    CGlobalEvent::Fire(kRenamedEvent, nullptr, nullptr);
    relogin(m_strNewName);
}

// The session's one token follows the new sign-in, for every client. A sign-in without a kept password (a
// token sign-in) cannot be repeated here: the user is asked to sign in again.
void vqMdfPhoneScene::relogin(const std::string& loginName) {
    const std::string password = vqApp::GetPasswordText();
    if (!password.empty() && !m_pLoginClient) {
        m_pLoginClient = vqApp::CreateLoginHttpClient();
        if (m_pLoginClient)
            m_pLoginClient->retain();
    }
    if (password.empty() || !m_pLoginClient ||
        !m_pLoginClient->Login(loginName.c_str(), nullptr, nullptr, nullptr, password.c_str(), nullptr, nullptr,
                               vqApp::GetAppId(), vqApp::GetClientVersion(), this,
                               httpresponse_selector(vqMdfPhoneScene::onReloginReply), 0, vqApp::IsChatOff() ? 1 : 0,
                               nullptr, nullptr)) {
        GetDialogServices().HideWaitingBox();
        m_bSignInAgain = true;
        m_bBusy = true;
        GetDialogServices().ShowMessageBoxFor("@msg_mysetup_phone_signin_again", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                              msgbox_selector(vqMdfPhoneScene::onDoneClosed));
        return;
    }
    m_bBusy = true;
    showWaiting();
}

void vqMdfPhoneScene::onReloginReply(int status, vqHttpResponse* response, void*) {
    settle();
    const bool accepted = vqApp::OnLoginReply(status, response, false, m_strNewName.c_str(), "");
    GetDialogServices().HideWaitingBox();
    if (!accepted)
        return;
    m_bBusy = true;
    GetDialogServices().ShowMessageBoxFor("@msg_modifyphonenosuccessed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqMdfPhoneScene::onDoneClosed));
}

void vqMdfPhoneScene::onDoneClosed(int, int, void*, void*) {
    if (!m_bSignInAgain) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    retain();
    CCDirector::sharedDirector()->popScene();
    vqApp::Logout(false, false, false);
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    release();
}
