/*
 * Resets a password by SMS code in a chain where each accepted reply starts the next step: the
 * code reply starts the countdown, the confirm button sends the rule check, its acceptance posts
 * the reset, and closing the success box leaves the screen. A failed check or a refusal stops the
 * chain, and the user taps again. The phone digits, the code and the new password are copied into
 * members when a button is tapped, and the later requests are built from those members, not from
 * the fields. initScreen has to succeed first, because the handlers use the entries and the code
 * button without testing them.
 */
#include "features/login/signin/CFindPasswordScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kSendCodePath = "/platform/SMS/SendSMSCode";
constexpr const char* kResetPath = "/rest/userinfo/ResetPassword.ashx";
// The two ids are not interchangeable: this one goes into the lookup of the password rule setting,
// the next one into the reset form.
constexpr int kPasswordAppId = 1012;
constexpr int kShellAppId = 11;
constexpr int kMaxPhoneLength = 15;
constexpr int kMaxCodeLength = 4;
constexpr int kMaxPasswordLength = 15;
constexpr float kCountdownFontSize = 44;
constexpr const char* kReadyPicture = "ui/JoinClass/hqyzm01.png";
constexpr const char* kCountingPicture = "ui/JoinClass/hqyzm03.png";

// Called after a request has started, so a request that does not start leaves no waiting box
// behind.
void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void ShowBox(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

// Null when initScreen fails; the release then runs the destructor on a half-built screen. On
// success the screen is autoreleased, so the caller has to add it to a parent or retain it.
CFindPasswordScene* CFindPasswordScene::create(int mode) {
    auto* screen = new CFindPasswordScene(mode);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CFindPasswordScene::scene(int mode) {
    CFindPasswordScene* screen = create(mode);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

// An entry is null when initScreen stopped before making it, hence the test.
CFindPasswordScene::~CFindPasswordScene() {
    for (vqTextEntry* entry : {m_pPhone, m_pCode, m_pNewPassword, m_pRepeat}) {
        if (entry)
            entry->release();
    }
}

// The order of the condition matters: MakeEntries looks its fields up under layoutRoot, which is
// there only after LoadLayout. Any failure returns false and create gives the screen up.
bool CFindPasswordScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !MakeEntries()) {
        CCLog("password recovery: cannot load %s", kLayout);
        return false;
    }
    m_pGetCode = dynamic_cast<ui::Button*>(GetWidget(nullptr, "Verify_code"));
    auto* title = dynamic_cast<ui::Label*>(GetWidgetIn("tap", nullptr, "Label_5"));
    ui::Widget* back = GetWidgetIn("tap", nullptr, "Return");
    // Widgets that are only given a handler further down are looked up here as well, so a layout
    // lacking one of them fails as a whole instead of showing a button that does nothing.
    if (!m_pGetCode || !title || !back || !GetWidget(nullptr, "Button_registered") ||
        !GetWidget(nullptr, "zc_eye01") || !GetWidget(nullptr, "zc_eye01_0") ||
        !GetWidget(nullptr, "zc_eye02")) {
        CCLog("password recovery: %s lacks its buttons", kLayout);
        return false;
    }
    ShowGetCodeTitle();
    m_pGetCode->addTouchEventListener(this, toucheventselector(CFindPasswordScene::OnGetCodeClicked));
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, toucheventselector(CFindPasswordScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_registered", toucheventselector(CFindPasswordScene::OnConfirmClicked));
    // Two eye widgets uncover the same new-password field and so share a handler; "zc_eye02"
    // belongs to the repeated password. Modes 0 and 1 keep the title written in the layout.
    SetTouchHandler(nullptr, "zc_eye01", toucheventselector(CFindPasswordScene::OnShowNewPasswordTouched));
    SetTouchHandler(nullptr, "zc_eye01_0", toucheventselector(CFindPasswordScene::OnShowNewPasswordTouched));
    SetTouchHandler(nullptr, "zc_eye02", toucheventselector(CFindPasswordScene::OnShowRepeatTouched));
    if (m_nMode == 2)
        title->setText(GetMsgString("@class_mgr_reset_parent_password", "Reset the password"));
    else if (m_nMode == 3)
        title->setText(GetMsgString("@setup_self_modifypassword", "Change my password"));
    return true;
}

// All four fields are tested before the first entry is made, so a missing field leaves every entry
// null for the destructor. The two password fields are also kept as plain fields, because masking
// is switched on the field and not on the entry.
bool CFindPasswordScene::MakeEntries() {
    ui::TextField* phone = vqPasswordForm::LimitedField(layoutRoot, "phone", kMaxPhoneLength);
    ui::TextField* code = vqPasswordForm::LimitedField(layoutRoot, "obtain", kMaxCodeLength);
    m_pNewPasswordField = vqPasswordForm::LimitedField(layoutRoot, "password6-15", kMaxPasswordLength);
    m_pRepeatField = vqPasswordForm::LimitedField(layoutRoot, "password", kMaxPasswordLength);
    if (!phone || !code || !m_pNewPasswordField || !m_pRepeatField)
        return false;
    code->setPlaceHolder(GetMsgString("@msg_mysetup_input_verify", ""));
    m_pNewPasswordField->setPasswordEnabled(true);
    m_pRepeatField->setPasswordEnabled(true);
    m_pPhone = vqPasswordForm::KeptEntry(phone);
    m_pCode = vqPasswordForm::KeptEntry(code);
    m_pNewPassword = vqPasswordForm::KeptEntry(m_pNewPasswordField);
    m_pRepeat = vqPasswordForm::KeptEntry(m_pRepeatField);
    // The entries form a ring: phone, code, new password, repeat, and back to the phone.
    m_pPhone->SetNext(m_pCode);
    m_pCode->SetNext(m_pNewPassword);
    m_pNewPassword->SetNext(m_pRepeat);
    m_pRepeat->SetNext(m_pPhone);
    // The login name stands in the phone field but is still checked by ValidatePhone, so an
    // account whose login name is no mobile number gets the invalid-number box when a button is
    // tapped. The ring is closed from the repeat to the code, leaving out the phone that cannot be
    // edited.
    if (m_nMode == 2 || m_nMode == 3) {
        phone->setText(vqApp::GetLoginName());
        // Only the signed-in account's own number: the field takes no touch and no typing.
        phone->setTouchEnabled(false);
        m_pCode->SetNext(m_pNewPassword);
        m_pRepeat->SetNext(m_pCode);
    }
    return true;
}

// The first-entry test is taken before the base class enters, so that its work cannot change the
// answer. The client and the rule setting are fetched once; coming back from another screen keeps
// both.
void CFindPasswordScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    vqApiSvr* servers = vqApp::GetApiSvr();
    m_pApiClient = servers ? servers->GetApiSocket() : nullptr;
    ReadRuleSetting();
}

void CFindPasswordScene::onExit() {
    for (vqTextEntry* entry : {m_pPhone, m_pCode, m_pNewPassword, m_pRepeat})
        entry->Blur();
    CEasyScene::onExit();
}

// Takes the rule from two sources: the kept file at once, then the server, whose answer replaces
// it in OnRuleReply. Without a share folder only the server is asked; without a client the kept
// value stands.
void CFindPasswordScene::ReadRuleSetting() {
    const std::string folder = vqApp::GetShareDir();
    const std::string file = folder.empty() ? std::string() : folder + "/" + kRuleFile;
    vqJson saved;
    // Only a kept "1" is applied. With any other value, or no file, the layout's own placeholder
    // and the non-strict flag stay until the server answers.
    if (!file.empty() && saved.loadFromFile(file.c_str()) && std::string(saved.getString("value", "")) == "1")
        ApplyRuleValue("1");
    if (!m_pApiClient)
        return;
    const std::string url = vqCodeRequests::KeyValueUrl(kPasswordAppId, kRuleKey);
    if (m_pApiClient->Request(url.c_str(), this, httpresponse_selector(CFindPasswordScene::OnRuleReply),
                              nullptr))
        ShowWaiting();
}

// Any value other than "1", an empty one included, means the normal rule. The flag picks the
// prompt of the field; the password itself is judged by the server's reply in OnPasswordRuleReply.
void CFindPasswordScene::ApplyRuleValue(const char* value) {
    m_bStrictRule = std::string(value) == "1";
    m_pNewPasswordField->setPlaceHolder(
        GetMsgString(m_bStrictRule ? "@msg_mysetup_input_passwordex" : "@msg_mysetup_input_password", ""));
}

void CFindPasswordScene::OnRuleReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only an answer of the store is kept: a refusal would stand for the setting until the next answer.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const std::string folder = vqApp::GetShareDir();
    if (!reply || folder.empty() || reply->getInt("result", 0) != 0)
        return;
    int length = 0;
    // The body is written as it came, so that ReadRuleSetting can load the same JSON and find
    // "value" in it. A write that fails is only logged: the value still applies to this screen. A
    // reply without "result" counts as accepted, since the default is 0.
    const char* body = response->getBody(&length);
    const std::string file = folder + "/" + kRuleFile;
    if (!vq_write_file(file.c_str(), body, length))
        CCLog("password recovery: cannot keep the password rule");
    ApplyRuleValue(reply->getString("value", ""));
}

// Besides testing the number this fills m_strPhoneDigits, which the confirmation text, the SMS
// signature and the reset form use. It therefore has to run before any of them.
bool CFindPasswordScene::ValidatePhone() {
    if (IsMobilePhoneNumber(m_pPhone->GetText().c_str(), &m_strPhoneDigits))
        return true;
    ShowBox("@msg_invalidphoneno");
    return false;
}

// The client is looked up on the first entry alone, so a null one stays null for the life of the
// screen and each tap that gets this far shows the box.
bool CFindPasswordScene::HasClient() {
    if (m_pApiClient)
        return true;
    ShowBox("@error_connectfail");
    return false;
}

// The tests run from left to right and stop at the first failure, so one tap shows at most one
// box. A tap during the countdown ends without a message.
void CFindPasswordScene::OnGetCodeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || m_nCountdown > 0 || !ValidatePhone() || !HasClient())
        return;
    // The number is the account's own and was not typed, so there is nothing to confirm before
    // sending.
    if (m_nMode == 2 || m_nMode == 3) {
        SendCode();
        return;
    }
    std::string text;
    FormatMsgString(&text, "@msg_sendconfirmcode", m_strPhoneDigits.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), "@msg_confirm_message_Title", kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(CFindPasswordScene::OnSendConfirmed));
}

void CFindPasswordScene::OnSendConfirmed(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk)
        SendCode();
}

void CFindPasswordScene::SendCode() {
    vqHttpParams form;
    vqCodeRequests::AddSmsSignature(&form, m_strPhoneDigits);
    if (vqCodeRequests::PostForm(m_pApiClient, kSendCodePath, &form, this,
                                 httpresponse_selector(CFindPasswordScene::OnCodeReply)))
        ShowWaiting();
}

// The countdown starts on an accepted reply only; after a refusal the button stays ready for
// another try.
void CFindPasswordScene::OnCodeReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    m_nCountdown = kCountdownSeconds;
    m_pGetCode->loadTextureNormal(kCountingPicture);
    m_pGetCode->setTouchEnabled(false);
    m_pGetCode->setBright(false);
    m_pGetCode->setTitleFontSize(kCountdownFontSize * designScaleX);
    ShowCountdown();
    // In cocos2d-x a repeat count of 60 allows 61 calls, so the tick has to unschedule itself. The
    // title shows 60 at once, the first tick a second later shows 59, the 59th shows 1, and the
    // 60th brings the button back.
    schedule(schedule_selector(CFindPasswordScene::OnCountdownTick), 1.0f, kCountdownSeconds, 0);
}

void CFindPasswordScene::OnCountdownTick(float) {
    if (--m_nCountdown > 0) {
        ShowCountdown();
        return;
    }
    m_nCountdown = 0;
    unschedule(schedule_selector(CFindPasswordScene::OnCountdownTick));
    ShowGetCodeTitle();
    m_pGetCode->loadTextureNormal(kReadyPicture);
    m_pGetCode->setBright(true);
    m_pGetCode->setTouchEnabled(true);
}

// The button's pictures carry no words: its title says what it does, in the program's language.
void CFindPasswordScene::ShowGetCodeTitle() {
    m_pGetCode->setTitleText(GetRscString("@setup_modify_phoneno_verify_button", "Send code"));
}

void CFindPasswordScene::ShowCountdown() {
    std::string title;
    m_pGetCode->setTitleText(FormatRscString(&title, "@reg_seconds2retry", m_nCountdown));
}

// ValidateCode and ValidatePasswords also store what they read, so they must pass before the rule
// check is sent. The reset itself waits for the answer in OnPasswordRuleReply.
void CFindPasswordScene::OnConfirmClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || !ValidatePhone() || !HasClient() || !ValidateCode() ||
        !ValidatePasswords())
        return;
    if (vqPasswordForm::RequestRuleCheck(m_pApiClient, m_strNewPassword, this,
                                         httpresponse_selector(CFindPasswordScene::OnPasswordRuleReply)))
        ShowWaiting();
}

// An empty code stops without a word: the user has not got that far.
bool CFindPasswordScene::ValidateCode() {
    m_strCode = m_pCode->GetText();
    if (m_strCode.empty())
        return false;
    if (IsFourDigitCode(m_strCode.c_str()))
        return true;
    ShowBox("@msg_invalidconfirmcode");
    return false;
}

// The password is stored before it is compared, because the rule check and the reset both take it
// from the member.
bool CFindPasswordScene::ValidatePasswords() {
    m_strNewPassword = m_pNewPassword->GetText();
    return vqPasswordForm::CheckTwoPasswords(m_strNewPassword, m_pRepeat->GetText(),
                                             vqPasswordForm::EmptyPassword::AskForIt, 0);
}

// Posts the number, code and password that passed the checks on the tap, so the password the
// server has just accepted is the one being set.
void CFindPasswordScene::OnPasswordRuleReply(int status, vqHttpResponse* response, void*) {
    if (!vqPasswordForm::IsRuleAccepted(status, response))
        return;
    vqHttpParams form;
    form.addInt("appid", kShellAppId);
    form.add("phone", m_strPhoneDigits.c_str());
    form.add("code", m_strCode.c_str());
    // The form carries the MD5 hex of the password; the plain text stays in the member for
    // OnResetReply.
    form.add("password", vqPasswordForm::Md5Hex(m_strNewPassword).c_str());
    if (vqCodeRequests::PostForm(m_pApiClient, kResetPath, &form, this,
                                 httpresponse_selector(CFindPasswordScene::OnResetReply)))
        ShowWaiting();
}

void CFindPasswordScene::OnResetReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The current password is the signed-in account's own: another account's new password stays out.
    std::string signedInDigits;
    // Both numbers are compared in the form IsMobilePhoneNumber gives them. Nobody signed in, or a
    // login name that is no mobile number, leaves the session's password as it was.
    if (vqApp::IsLoggedIn() && IsMobilePhoneNumber(vqApp::GetLoginName(), &signedInDigits) &&
        signedInDigits == m_strPhoneDigits)
        vqApp::SetPasswordText(m_strNewPassword);
    // The screen is left from the box's answer and not here, so the user sees the success message
    // first.
    GetDialogServices().ShowMsgBox("@msg_resetpasswordsuccessed", "@msg_confirm_message_Title", kMsgBoxOk,
                                   this, msgbox_selector(CFindPasswordScene::OnSuccessClosed));
}

void CFindPasswordScene::OnSuccessClosed(int eventId, int, void*, void*) {
    if (eventId == vqEvents::kClicked)
        Leave();
}

// Shown in clear while pressed; a cancelled touch leaves it shown.
void CFindPasswordScene::OnShowNewPasswordTouched(CCObject*, int type) {
    // The comparison doubles as the value: the press passes false and uncovers the text, the
    // release passes true and masks it again.
    if (type == ui::TOUCH_EVENT_BEGAN || type == ui::TOUCH_EVENT_ENDED)
        m_pNewPasswordField->setPasswordEnabled(type == ui::TOUCH_EVENT_ENDED);
}

void CFindPasswordScene::OnShowRepeatTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_BEGAN || type == ui::TOUCH_EVENT_ENDED)
        m_pRepeatField->setPasswordEnabled(type == ui::TOUCH_EVENT_ENDED);
}

void CFindPasswordScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Leave();
}

void CFindPasswordScene::OnBackClicked(CCObject*, int) {
    Leave();
}

// The common way out for the return button, the back key and the success box. The tick is stopped
// first, so no countdown runs on a screen that is being left.
void CFindPasswordScene::Leave() {
    unschedule(schedule_selector(CFindPasswordScene::OnCountdownTick));
    vqSideScene::LeaveRegistrationStep(this);
}
