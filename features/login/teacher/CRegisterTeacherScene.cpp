/*
 * Registers an invited teacher by sending the phone, code, name, gender and password with the
 * invitation's code. sceneForLink reads the invitation from a link and puts a copy into the new
 * screen. An accepted code request starts the countdown on its button. OnNext runs twice for one
 * registration: the first pass asks for a check of the password, and OnPasswordRuleReply starts
 * the second, which calls Register; m_bRuleFirst tells the passes apart. The code and registration
 * requests use the client in m_login, which onEnter makes anew, while the password check uses the
 * running API client.
 */
#include "features/login/teacher/CRegisterTeacherScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TextField.h"
#include "features/login/registration/CRegisterAgreementScene.h"
#include "features/login/teacher/CTeacherRegisterSuccessScene.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kRegisterPath = "/api/register.ashx";
constexpr int kTeacherRole = 3;
constexpr int kCheckPhoneUnused = 2;
constexpr const char* kCodeOperation = "register";
constexpr const char* kCodeTitle = "@reg_btntext_send_code";
// init chooses the first of these, so their order matters.
constexpr const char* kRoleNames[] = {"Button_teacher",        "Button_administrator", "Button_director",
                                      "Button_vice_president", "Button_principal",     "Button_other"};
const ccColor3B kRoleTitle = {0, 167, 144};
const ccColor3B kChosenRoleTitle = {255, 255, 255};

// A text field's widget name and the length limit passed to LimitedField for it.
struct Limited {
    const char* name;
    int maxLength;
};
// In the order Tab goes round.
constexpr Limited kFields[] = {
    {"phone", 12}, {"obtain", 8}, {"name", 10}, {"password6-15", 15}, {"password", 15}};

}  // namespace

CCScene* CRegisterTeacherScene::scene() {
    CRegisterTeacherScene* screen = create();
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

CCScene* CRegisterTeacherScene::sceneForLink(const CURI* link) {
    CTeacherInviteInfo invitation;
    if (!CTeacherInviteInfo::FromLink(link, &invitation))
        return nullptr;
    CCScene* made = scene();
    // The page is reached through the scene's user data, where Wrap puts it. The invitation is a
    // local of this function, which is enough because SetInviteInfo copies it.
    if (made)
        static_cast<CRegisterTeacherScene*>(made->getUserData())->SetInviteInfo(&invitation);
    return made;
}

CRegisterTeacherScene::~CRegisterTeacherScene() {
    // FindControls stops at the first missing field: without "name", phone and code have entries
    // while the other three are still null.
    for (vqTextEntry* entry : {m_pPhone, m_pCode, m_pName, m_pPassword, m_pRepeat}) {
        if (entry)
            entry->release();
    }
}

void CRegisterTeacherScene::SetInviteInfo(const CTeacherInviteInfo* info) {
    if (info)
        m_invite = *info;
}

bool CRegisterTeacherScene::init() {
    // FindControls has to succeed before anything below runs, because the handlers, boxes and
    // roles are then used without checks.
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !FindControls()) {
        CCLog("teacher registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "return2", toucheventselector(CRegisterTeacherScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_next", toucheventselector(CRegisterTeacherScene::OnNextClicked));
    SetTouchHandler(nullptr, "Button_captcha", toucheventselector(CRegisterTeacherScene::OnSendCodeClicked));
    SetTouchHandler(nullptr, "Label_43", toucheventselector(CRegisterTeacherScene::OnAgreementTouched));
    for (ui::CheckBox* box : {m_pMale, m_pFemale})
        box->addEventListenerCheckBox(this,
                                      checkboxselectedeventselector(CRegisterTeacherScene::OnGenderTapped));
    m_pMale->setSelectedState(true);
    m_pFemale->setSelectedState(false);
    static_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_check_3"))->setSelectedState(true);
    for (ui::Button* role : m_roles)
        role->addTouchEventListener(this, toucheventselector(CRegisterTeacherScene::OnRoleClicked));
    // A made-up tap sets m_pRole and the colours of all roles in one go, through the same path as
    // a real one.
    OnRoleClicked(m_roles[0], ui::TOUCH_EVENT_ENDED);
    m_pSendCode->setTitleText(GetRscString(kCodeTitle, "Get code"));
    return true;
}

bool CRegisterTeacherScene::FindControls() {
    // Matched to kFields by index, so both lists must keep the same order.
    vqTextEntry** entries[] = {&m_pPhone, &m_pCode, &m_pName, &m_pPassword, &m_pRepeat};
    constexpr size_t kCount = sizeof(kFields) / sizeof(kFields[0]);
    for (size_t i = 0; i < kCount; ++i) {
        ui::TextField* field =
            vqPasswordForm::LimitedField(layoutRoot, kFields[i].name, kFields[i].maxLength);
        if (!field)
            return false;
        *entries[i] = vqPasswordForm::KeptEntry(field);
        (*entries[i])->SetEventHandler([this](vqTextEntry* entry, int event) { OnEntryEvent(entry, event); });
    }
    // A loop of its own, since every entry must exist before it can be linked. With five entries,
    // index 4 gives (4 + 1) % 5 = 0, so the last goes back to the phone.
    for (size_t i = 0; i < kCount; ++i)
        (*entries[i])->SetNext(*entries[(i + 1) % kCount]);
    for (const char* name : kRoleNames) {
        auto* role = dynamic_cast<ui::Button*>(GetWidget(nullptr, name));
        if (!role)
            return false;
        m_roles.push_back(role);
    }
    m_pMale = dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_check_1"));
    m_pFemale = dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_check_2"));
    m_pSendCode = dynamic_cast<ui::Button*>(GetWidget(nullptr, "Button_captcha"));
    // The widgets looked up here are tested but not kept, so that a layout lacking one fails here
    // and not when init binds its handlers.
    return m_pMale && m_pFemale && m_pSendCode &&
           dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_check_3")) &&
           GetWidget(nullptr, "Button_next") && GetWidget(nullptr, "Label_43") && GetWidget("top", "return2");
}

// A new login client on every entry: whatever the old one still had in flight is dropped with it.
void CRegisterTeacherScene::onEnter() {
    CEasyScene::onEnter();
    m_login.Replace();
}

void CRegisterTeacherScene::onExit() {
    for (vqTextEntry* entry : {m_pPhone, m_pCode, m_pName, m_pPassword, m_pRepeat})
        entry->Blur();
    CEasyScene::onExit();
}

// The tapped box is ticked and the other not, so one gender is always chosen.
void CRegisterTeacherScene::OnGenderTapped(CCObject* sender, ui::CheckBoxEventType) {
    // A tap on the ticked box has already unticked it when this runs, so both states are set anew
    // whatever the event says.
    m_pMale->setSelectedState(sender == m_pMale);
    m_pFemale->setSelectedState(sender != m_pMale);
}

void CRegisterTeacherScene::OnRoleClicked(CCObject* sender, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    for (ui::Button* role : m_roles) {
        const bool chosen = role == sender;
        role->setBright(!chosen);
        role->setTitleColor(chosen ? kChosenRoleTitle : kRoleTitle);
        if (chosen)
            m_pRole = role;
    }
}

void CRegisterTeacherScene::OnAgreementTouched(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    // The agreement page's file goes into a global parameter, set before the page is made and
    // removed again if none was.
    SetGlobalParam(CRegisterAgreementScene::kFileParam, const_cast<char*>(kAgreementFile));
    CCScene* agreement = CRegisterAgreementScene::scene();
    if (!agreement) {
        RemoveGlobalParam(CRegisterAgreementScene::kFileParam);
        return;
    }
    // The level is a number stored in the pointer itself: a null value reads as 0, so the
    // agreement gets level 1.
    const auto level = reinterpret_cast<intptr_t>(GetGlobalParam("reg_Scene_Level"));
    SetGlobalParam("reg_Scene_Level", GlobalParamInt(static_cast<int>(level) + 1));
    CCDirector::sharedDirector()->pushScene(agreement);
}

void CRegisterTeacherScene::OnEntryEvent(vqTextEntry*, int event) {
    if (event == vqTextEntry::kReturnKey)
        OnNext();
}

void CRegisterTeacherScene::OnSendCodeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || vqCodeCountdown::SecondsLeft(m_pSendCode) > 0)
        return;
    const std::string phone = m_pPhone->GetText();
    if (!IsMobilePhoneNumber(phone.c_str())) {
        vqTeacherRoad::ShowBox("@msg_invalidphoneno");
        return;
    }
    if (!m_login.Get()) {
        vqTeacherRoad::ShowBox("@error_connectfail");
        return;
    }
    // The waiting box is shown only if the request was sent, as without one no reply would follow.
    if (vqCodeRequests::SendVeriCode(m_login.Get(), vqApp::GetAppId(), phone, kCheckPhoneUnused,
                                     kCodeOperation, this,
                                     httpresponse_selector(CRegisterTeacherScene::OnSendCodeReply)))
        vqTeacherRoad::ShowWaiting();
}

void CRegisterTeacherScene::OnSendCodeReply(int status, vqHttpResponse* response, void*) {
    // The countdown waits for an accepted reply, so after a failed request the button can be
    // tapped again at once.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        vqCodeCountdown::Start(m_pSendCode, kCodeTitle);
}

void CRegisterTeacherScene::OnNextClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OnNext();
}

void CRegisterTeacherScene::OnNext() {
    // The form needs the invitation's code, so without one the tap ends here, before the inputs
    // are looked at.
    if (m_invite.invitecode.empty() || !CheckInputs())
        return;
    if (!m_bRuleFirst) {
        // Set again before sending, so the next tap after this one starts with the password check.
        m_bRuleFirst = true;
        Register();
        return;
    }
    if (vqPasswordForm::RequestRuleCheck(GetRunningApiClient(), m_pPassword->GetText(), this,
                                         httpresponse_selector(CRegisterTeacherScene::OnPasswordRuleReply)))
        vqTeacherRoad::ShowWaiting();
}

// Phone, connection, code, name and passwords, in this order; the first failure is shown.
bool CRegisterTeacherScene::CheckInputs() {
    if (!IsMobilePhoneNumber(m_pPhone->GetText().c_str())) {
        vqTeacherRoad::ShowBox("@msg_invalidphoneno");
        return false;
    }
    if (!m_login.Get()) {
        vqTeacherRoad::ShowBox("@error_connectfail");
        return false;
    }
    // The field takes up to 8 characters, but the text must still pass as a four-digit code.
    if (!IsFourDigitCode(m_pCode->GetText().c_str())) {
        vqTeacherRoad::ShowBox("@msg_invalidconfirmcode");
        return false;
    }
    const std::string name = m_pName->GetText();
    std::string messageKey;
    if (name.empty()) {
        vqTeacherRoad::ShowBox("@inputusername");
        return false;
    }
    if (!CheckNickname(name.c_str(), &messageKey)) {
        vqTeacherRoad::ShowBox(messageKey.c_str());
        return false;
    }
    return vqPasswordForm::CheckTwoPasswords(m_pPassword->GetText(), m_pRepeat->GetText(),
                                             vqPasswordForm::EmptyPassword::AskForIt, 0);
}

// An accepted password goes on with the registration at once; a refusal leaves the check due.
void CRegisterTeacherScene::OnPasswordRuleReply(int status, vqHttpResponse* response, void*) {
    if (!vqPasswordForm::IsRuleAccepted(status, response))
        return;
    // Cleared before OnNext: left set, OnNext would ask for the check again and each accepted
    // reply would start another.
    m_bRuleFirst = false;
    OnNext();
}

// CheckInputs must have passed just before, as it tests the client used here for null.
void CRegisterTeacherScene::Register() {
    vqHttpParams form;
    form.addInt("user_role", kTeacherRole);
    form.add("login_name", m_pPhone->GetText().c_str());
    form.add("uname", m_pName->GetText().c_str());
    form.addInt("grade", 0);
    // Sends 1 for male and 2 for female; OnGenderTapped keeps the boxes opposite, so reading one
    // of them is enough.
    form.addInt("gender", m_pMale->getSelectedState() ? 1 : 2);
    form.add("vericode", m_pCode->GetText().c_str());
    form.add("auth_code", m_invite.invitecode.c_str());
    form.add("password", vqPasswordForm::Md5Hex(m_pPassword->GetText()).c_str());
    if (vqCodeRequests::PostForm(m_login.Get(), kRegisterPath, &form, this,
                                 httpresponse_selector(CRegisterTeacherScene::OnRegisterReply)))
        vqTeacherRoad::ShowWaiting();
}

void CRegisterTeacherScene::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    if (CTeacherRegisterSuccessScene* success = CTeacherRegisterSuccessScene::create()) {
        success->SetInviteInfo(&m_invite);
        // Pushed above this screen, which stays alive below with its fields and m_invite.
        CCDirector::sharedDirector()->pushScene(vqSideScene::Wrap(success));
    }
}

void CRegisterTeacherScene::OnReturnClicked(CCObject*, int type) {
    // Touch phases other than the end are ignored, so one tap pops once.
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void CRegisterTeacherScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
