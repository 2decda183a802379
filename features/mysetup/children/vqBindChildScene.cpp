#include "features/mysetup/children/vqBindChildScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCodeRequests.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdint>
#include <string>

using Page = vqMySetupChildScene::vqBindChildScene;
using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr const char* kRelationBoxes[Page::kRelationCount] = {
    "CheckBox_13", "CheckBox_13_0", "CheckBox_13_0_1", "CheckBox_13_0_1_2", "CheckBox_13_0_1_2_3",
    "CheckBox_13_0_1_2_3_4", "CheckBox_13_0_1_2_4"};
constexpr int kServiceButton = 1000;
constexpr int kOkButton = 1001;

void tell(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

std::string md5Of(const std::string& text) {
    char digest[33] = {};
    vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
    return digest;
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

Page::~vqBindChildScene() {
    if (m_pLoginClient)
        vqApp::ReleaseHttpClient(m_pLoginClient);
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_2"))
        return false;
    m_pLogin = dynamic_cast<CLCEdit*>(FindControl("TextField_7"));
    m_pPassword = dynamic_cast<CLCEdit*>(FindControl("TextField_8"));
    CLCBase* registerChild = CLCBase::AsControl(FindControl("Button_32"));
    CLCBase* submit = CLCBase::AsControl(FindControl("Button_39_0"));
    if (!m_pLogin || !m_pPassword || !registerChild || !submit)
        return false;
    for (int i = 0; i < kRelationCount; ++i) {
        auto* box = dynamic_cast<CLCCheckButton*>(FindControl(kRelationBoxes[i]));
        if (!box)
            return false;
        box->event.SetHandler(this, event_selector(Page::onRelationClicked), reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        m_relations.push_back(box);
    }
    m_pPassword->SetMaxTextCount(kMostPasswordChars);
    registerChild->event.SetHandler(this, event_selector(Page::onRegisterClicked), nullptr);
    submit->event.SetHandler(this, event_selector(Page::onSubmitClicked), nullptr);
    return true;
}

void Page::onEnter() {
    CEasyScene::onEnter();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && user->m_nUserRole == kPupilRole)
        GetDialogServices().ShowMessageBoxFor("@msg_mysetup_wrong_identity", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                              msgbox_selector(Page::onWrongIdentityClosed));
}

void Page::onWrongIdentityClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// One relation at a time: the tapped box is checked, the others not.
bool Page::onRelationClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    m_nRelation = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    for (int i = 0; i < kRelationCount; ++i) {
        m_relations[i]->SetChecked(i + 1 == m_nRelation);
        m_relations[i]->UpdateState();
    }
    return true;
}

bool Page::onRegisterClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && IsMobilePhoneNumber(user->m_strLoginName.c_str()))
        tell("@msg_mysetup_register_child_unavailable");
    else
        tell("@msg_mysetup_cant_registe_child");
    return true;
}

const char* Page::localCheck(const std::string& login, const std::string& password) const {
    if (login.empty())
        return "@inputusername";
    if (password.empty())
        return "@inputpassword";
    if (m_nRelation < 1)
        return "@msg_mysetup_chose_relation";
    if (!IsValidAccountName(login.c_str()))
        return "@error_invalidusername";
    if (!CheckPasswordIgnoreNumber(password.c_str()))
        return "@msg_invalidpassword_ignorenumber";
    return nullptr;
}

bool Page::onSubmitClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_bBusy)
        return true;
    const std::string login = m_pLogin->GetText() ? m_pLogin->GetText() : "";
    const std::string password = m_pPassword->GetText() ? m_pPassword->GetText() : "";
    if (const char* refusal = localCheck(login, password)) {
        tell(refusal);
        return true;
    }
    if (!m_pLoginClient) {
        m_pLoginClient = vqApp::CreateLoginHttpClient();
        if (!m_pLoginClient)
            return true;
        m_pLoginClient->retain();
    }
    vqHttpParams params;
    params.add("action", "bind");
    params.add("login_name", login.c_str());
    params.add("password", md5Of(password).c_str());
    params.addInt("parent_role", m_nRelation);
    if (!vqCodeRequests::PostForm(m_pLoginClient, "/api/bindchild.ashx", &params, this, httpresponse_selector(Page::onBound)))
        return true;
    m_bBusy = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void Page::onBound(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    if (reply->getInt("result", -1) == 0) {
        GetSessionDataServices().ReadZoneList();
        GetSessionDataServices().ReadFriendList();
        GetDialogServices().ShowMessageBoxFor("@msg_joinstudentsuccessed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                              msgbox_selector(Page::onBoundClosed));
        return;
    }
    GetDialogServices().ShowMessageBoxFor(
        "@msg_mysetup_bind_erro", {{"@btntxt_ok", kOkButton}, {"@querystudentscore_contactCustomerServer", kServiceButton}},
        this, msgbox_selector(Page::onRefusalAnswered));
}

void Page::onBoundClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void Page::onRefusalAnswered(int, int buttonId, void*, void*) {
    if (buttonId == kServiceButton)
        GetShellServices().RunURI("vqshell://callService");
}
