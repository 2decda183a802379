#include "features/mysetup/password/vqMdfPswScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <string>

using Page = vqMySetupHomeScene::vqMdfPswScene;
using namespace cocos2d;

namespace {

constexpr const char* kEditNames[] = {"TextField_original", "TextField_new", "TextField_again"};
constexpr const char* kExchangeParam = "exchange_user";

std::string md5Of(const std::string& text) {
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return digest;
}

void tell(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

Page* Page::create() {
    auto* page = new Page();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* Page::scene() {
    Page* page = create();
    return page ? SceneHolding(page) : nullptr;
}

Page::~vqMdfPswScene() {
    if (m_pLoginClient)
        vqApp::ReleaseHttpClient(m_pLoginClient);
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_2"))
        return false;
    CLCBase* submit = CLCBase::AsControl(FindControl("Button_39_0"));
    m_pRuleText = CLCBase::AsControl(FindControl("Label_8_1"));
    if (!submit || !m_pRuleText)
        return false;
    submit->event.SetHandler(this, event_selector(Page::onSubmit), nullptr);
    showRule(false);
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = dynamic_cast<CLCEdit*>(FindControl(kEditNames[i]));
        if (!m_edits[i])
            return false;
        m_edits[i]->event.SetHandler(this, event_selector(Page::onEditEvent),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    return true;
}

void Page::onEnter() {
    CEasyScene::onEnter();
    readCachedRule();
    CVQHttpClient* api = vqApp::GetApiClient();
    if (api)
        api->Request(vqCodeRequests::KeyValueUrl(kRuleAppId, kRuleKey).c_str(), this,
                     httpresponse_selector(Page::onRuleRead), nullptr);
}

std::string Page::ruleFilePath() const {
    return vqApp::GetShareDir() + "/" + kRuleFile;
}

// A cached strict rule shows at once; anything else waits for the platform's answer.
void Page::readCachedRule() {
    vqJson cached;
    if (cached.loadFromFile(ruleFilePath().c_str()) && std::string(cached.getString("value", "")) == "1")
        showRule(true);
}

void Page::onRuleRead(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    if (!reply)
        return;
    reply->saveToFile(ruleFilePath().c_str());
    showRule(std::string(reply->getString("value", "")) == "1");
}

void Page::showRule(bool strict) {
    m_bStrict = strict;
    if (auto* text = dynamic_cast<CLCText*>(m_pRuleText))
        text->SetText(GetMsgString(strict ? "@msg_invalidpasswordex" : "@msg_invalidpassword", ""));
}

bool Page::onSubmit(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    submit();
    return true;
}

// Tab moves to the next entry (the last back to the first); Enter submits.
bool Page::onEditEvent(int id, void*, void*, void* userData) {
    if (id == CRichEdit::kEventTab) {
        const auto at = static_cast<int>(reinterpret_cast<intptr_t>(userData));
        m_edits[(at + 1) % 3]->Focus();
        return true;
    }
    if (id == CRichEdit::kEventEnter) {
        submit();
        return true;
    }
    return false;
}

const char* Page::localCheck(const std::string& old, const std::string& fresh, const std::string& again) const {
    if (old.empty() || fresh.empty() || again.empty())
        return "@inputpassword";
    if (fresh == old)
        return "@msg_oldnewpasswordsame";
    if (fresh == GetRscString("@mysetup_is_erro_password", ""))
        return "@msg_mysetup_psw_not_123456";
    if (again != fresh)
        return "@msg_twopassworddifferent";
    return nullptr;
}

void Page::submit() {
    if (m_bBusy)
        return;
    const std::string old = m_edits[0]->GetText();
    const std::string fresh = m_edits[1]->GetText();
    const std::string again = m_edits[2]->GetText();
    if (const char* refusal = localCheck(old, fresh, again)) {
        tell(refusal);
        return;
    }
    if (m_bRuleCheckPending)
        checkRule(fresh);
    else
        change(old, fresh);
}

void Page::checkRule(const std::string& fresh) {
    CVQHttpClient* api = vqApp::GetApiClient();
    vqJson body;
    body.setStdString("PwdString", fresh);
    if (!api || !vqCodeRequests::PostJson(api, "/platform/auth/CheckPwdRule", &body, this,
                                          httpresponse_selector(Page::onRuleChecked)))
        return;
    m_bBusy = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Page::onRuleChecked(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    if (reply && NormalizeReplyResult(reply) == 0) {
        m_bRuleCheckPending = false;
        submit();
        return;
    }
    const std::string why = reply ? reply->getString("msg", "") : "";
    tell(why.empty() ? "@msg_invalidpassword" : why.c_str());
}

void Page::change(const std::string& old, const std::string& fresh) {
    m_bRuleCheckPending = true;
    if (!m_pLoginClient) {
        m_pLoginClient = vqApp::CreateLoginHttpClient();
        if (!m_pLoginClient)
            return;
        m_pLoginClient->retain();
    }
    vqHttpParams params;
    params.add("old_password", md5Of(old).c_str());
    params.add("new_password", md5Of(fresh).c_str());
    params.addInt("client_version", vqApp::GetClientVersion());
    if (!vqCodeRequests::PostForm(m_pLoginClient, "/api/password.ashx", &params, this,
                                  httpresponse_selector(Page::onChanged)))
        return;
    m_bBusy = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Page::onChanged(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    // Held until the box is closed: the sign-out follows the box, and only a tap closes it.
    m_bBusy = true;
    GetDialogServices().ShowMessageBoxFor("@msg_modifypasswordsuccessed_2_login", {{"@btntxt_ok", vqAnswers::kOk}},
                                          this, msgbox_selector(Page::onChangedBoxClosed));
}

// The new password holds from the next sign-in: nothing keeps the old one.
void Page::onChangedBoxClosed(int, int, void*, void*) {
    retain();
    const std::string loginName = vqApp::GetLoginUserInfo() ? vqApp::GetLoginUserInfo()->m_strLoginName : "";
    CCDirector::sharedDirector()->popScene();
    vqApp::SetPasswordText("");
    // The account holding exactly that login name; one differing in letter case is another account.
    if (const int slot = vqApp::FindSavedSlot(loginName); slot >= 0)
        vqApp::ForgetSlotPassword(slot);
    SetGlobalParam(kExchangeParam, GlobalParamInt(1));
    vqApp::Logout(false, false, false);
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    release();
}
