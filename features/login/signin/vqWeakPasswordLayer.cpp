#include "features/login/signin/vqWeakPasswordLayer.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "engine/core/ui/TouchGroup.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/signin/vqPasswordForm.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kResetPath = "/api/resetpassword.ashx";
constexpr const char* kChangePath = "/api/password.ashx";
constexpr const char* kResetOp = "resetpassword";
constexpr int kCheckPhoneNo = 1;
constexpr int kMaxCodeLength = 4;
constexpr int kMaxPasswordLength = 15;

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void ShowBox(const char* text, int icon) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | icon, nullptr, nullptr);
}

// Passwords and codes are printable ASCII: the text ends at the first character that is not.
std::string Typed(vqTextEntry* entry) {
    return CutAtUnprintable(entry->GetText());
}

}  // namespace

vqWeakPasswordLayer* vqWeakPasswordLayer::Show(CCNode* loginScreen, const Refusal& refusal, CCObject* target,
                                               SEL_vqPasswordChanged callback) {
    if (!loginScreen || !refusal.client)
        return nullptr;
    auto* layer = new vqWeakPasswordLayer(refusal, target, callback);
    if (!layer->initLayer()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    loginScreen->addChild(layer, kZOrder, kTag);
    return layer;
}

vqWeakPasswordLayer::vqWeakPasswordLayer(const Refusal& refusal, CCObject* target,
                                         SEL_vqPasswordChanged callback)
    : m_pClient(refusal.client),
      m_pTarget(target),
      m_pCallback(callback),
      m_strLoginName(refusal.loginName),
      m_strTypedPassword(refusal.typedPassword),
      m_strSessionCookie(refusal.sessionCookie) {
    m_pClient->retain();
}

vqWeakPasswordLayer::~vqWeakPasswordLayer() {
    for (vqTextEntry* entry : {m_pCode, m_pNewPassword, m_pRepeat}) {
        if (entry)
            entry->release();
    }
    m_pClient->CancelRequestsOf(this);
    m_pClient->release();
}

bool vqWeakPasswordLayer::initLayer() {
    if (!CCLayer::init())
        return false;
    m_bResetByCode = IsMobilePhoneNumber(m_strLoginName.c_str(), &m_strPhoneDigits);
    const char* layout = m_bResetByCode ? kResetLayout : kChangeLayout;
    m_pRoot = LoadLayoutWidget(layout);
    if (!m_pRoot || !MakeEntries()) {
        CCLog("password change: cannot load %s", layout);
        return false;
    }
    vqScreenStateServices& app = GetScreenStateServices();
    app.ComputeDesignScales(m_pRoot->getSize());
    const CCPoint scales = app.GetLayoutScales();
    m_pRoot->setScale(scales.x, scales.y);
    m_pTouchGroup = ui::TouchGroup::create();
    m_pTouchGroup->setAnchorPoint(CCPoint(0, 0));
    m_pTouchGroup->addWidget(m_pRoot);
    addChild(m_pTouchGroup);
    return true;
}

bool vqWeakPasswordLayer::MakeEntries() {
    ui::TextField* newPassword = vqPasswordForm::LimitedField(m_pRoot, "TextField_102", kMaxPasswordLength);
    ui::TextField* repeat = vqPasswordForm::LimitedField(m_pRoot, "TextField_103", kMaxPasswordLength);
    auto* confirm = dynamic_cast<ui::Button*>(m_pRoot->getChildByName("Button_48_0"));
    auto* cancel = dynamic_cast<ui::Button*>(m_pRoot->getChildByName("Button_48"));
    ui::Widget* panel = m_pRoot->getChildByName("Panel_29");
    if (!newPassword || !repeat || !confirm || !cancel || !panel)
        return false;
    ui::TextField* code = nullptr;
    if (m_bResetByCode) {
        code = vqPasswordForm::LimitedField(m_pRoot, "TextField_101", kMaxCodeLength);
        m_pSendCode = dynamic_cast<ui::Button*>(m_pRoot->getChildByName("Verify_code"));
        if (!code || !m_pSendCode)
            return false;
        m_pSendCode->setTitleText(GetRscString("@setup_modify_phoneno_verify_button", "Send code"));
        m_pSendCode->addTouchEventListener(this,
                                           toucheventselector(vqWeakPasswordLayer::OnSendResetCodeClicked));
    }
    // The panel takes every touch that misses the dialog, so the login screen below gets none.
    panel->setTouchEnabled(true);
    confirm->addTouchEventListener(this, toucheventselector(vqWeakPasswordLayer::OnChangePasswordConfirm));
    cancel->addTouchEventListener(this, toucheventselector(vqWeakPasswordLayer::OnChangePasswordCancel));
    newPassword->setPasswordEnabled(true);
    repeat->setPasswordEnabled(true);
    m_pNewPassword = vqPasswordForm::KeptEntry(newPassword);
    m_pRepeat = vqPasswordForm::KeptEntry(repeat);
    m_pNewPassword->SetNext(m_pRepeat);
    if (code) {
        m_pCode = vqPasswordForm::KeptEntry(code);
        m_pCode->SetNext(m_pNewPassword);
        m_pRepeat->SetNext(m_pCode);
    } else {
        m_pRepeat->SetNext(m_pNewPassword);
    }
    for (vqTextEntry* entry : {m_pCode, m_pNewPassword, m_pRepeat}) {
        if (!entry)
            continue;
        entry->SetEventHandler([this](vqTextEntry*, int event) {
            if (event == vqTextEntry::kReturnKey)
                Confirm();
        });
    }
    return true;
}

ui::Widget* vqWeakPasswordLayer::GetWidget(const char* name) {
    return m_pRoot ? m_pRoot->getChildByName(name) : nullptr;
}

void vqWeakPasswordLayer::onExit() {
    for (vqTextEntry* entry : {m_pCode, m_pNewPassword, m_pRepeat}) {
        if (entry)
            entry->Blur();
    }
    m_pClient->CancelRequestsOf(this);
    CCLayer::onExit();
}

void vqWeakPasswordLayer::OnSendResetCodeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || GetCountdown() > 0)
        return;
    if (vqCodeRequests::SendVeriCode(m_pClient, vqApp::GetAppId(), m_strPhoneDigits, kCheckPhoneNo, kResetOp,
                                     this, httpresponse_selector(vqWeakPasswordLayer::OnCodeReply)))
        ShowWaiting();
}

void vqWeakPasswordLayer::OnCodeReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    vqCodeCountdown::Start(m_pSendCode, "@setup_modify_phoneno_verify_button");
}

int vqWeakPasswordLayer::GetCountdown() const {
    return vqCodeCountdown::SecondsLeft(m_pSendCode);
}

void vqWeakPasswordLayer::OnChangePasswordConfirm(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Confirm();
}

void vqWeakPasswordLayer::OnChangePasswordCancel(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Remove();
}

void vqWeakPasswordLayer::Confirm() {
    if (!ReadPasswords())
        return;
    if (m_nChangeStep == 1) {
        if (vqPasswordForm::RequestRuleCheck(
                m_pClient, m_strNewPassword, this,
                httpresponse_selector(vqWeakPasswordLayer::OnCheckPasswordRuleReply)))
            ShowWaiting();
        return;
    }
    // Every later confirmation has its password checked again.
    m_nChangeStep = 1;
    if (SendChange())
        ShowWaiting();
}

bool vqWeakPasswordLayer::ReadPasswords() {
    m_strNewPassword = Typed(m_pNewPassword);
    if (!vqPasswordForm::CheckTwoPasswords(m_strNewPassword, Typed(m_pRepeat),
                                           vqPasswordForm::EmptyPassword::StaySilent, kMsgBoxFailIcon))
        return false;
    const std::string refused = GetRscString("@mysetup_is_erro_password", "");
    if (!refused.empty() && m_strNewPassword == refused) {
        ShowBox("@msg_mysetup_psw_not_123456", kMsgBoxFailIcon);
        return false;
    }
    return true;
}

void vqWeakPasswordLayer::OnCheckPasswordRuleReply(int status, vqHttpResponse* response, void*) {
    if (!vqPasswordForm::IsRuleAccepted(status, response))
        return;
    m_nChangeStep = 0;
    Confirm();
}

bool vqWeakPasswordLayer::SendChange() {
    vqHttpParams form;
    if (m_bResetByCode) {
        if (!ReadResetCode())
            return false;
        form.add("login_name", m_strPhoneDigits.c_str());
        form.add("vericode", m_strResetCode.c_str());
        // The reset server takes the new password itself.
        form.add("password", m_strNewPassword.c_str());
        return vqCodeRequests::PostForm(m_pClient, kResetPath, &form, this,
                                        httpresponse_selector(vqWeakPasswordLayer::OnChangePasswordReply));
    }
    // The refused login's session authorises the change.
    m_pClient->SetSessionCookie(m_strSessionCookie.c_str());
    form.add("old_password", vqPasswordForm::Md5Hex(m_strTypedPassword).c_str());
    form.add("new_password", vqPasswordForm::Md5Hex(m_strNewPassword).c_str());
    form.addInt("client_version", vqApp::GetClientVersion());
    return vqCodeRequests::PostForm(m_pClient, kChangePath, &form, this,
                                    httpresponse_selector(vqWeakPasswordLayer::OnChangePasswordReply));
}

// An empty code stops without a word: the user has not got that far.
bool vqWeakPasswordLayer::ReadResetCode() {
    m_strResetCode = Typed(m_pCode);
    if (m_strResetCode.empty())
        return false;
    if (IsFourDigitCode(m_strResetCode.c_str()))
        return true;
    ShowBox("@msg_invalidconfirmcode", kMsgBoxExclamationIcon);
    return false;
}

void vqWeakPasswordLayer::OnChangePasswordReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        // The current password is the signed-in account's own: another account's new password stays out.
        if (vqApp::IsLoggedIn() && m_strLoginName == vqApp::GetLoginName())
            vqApp::SetPasswordText(m_strNewPassword);
        // Both wait for the box: the layer leaves the screen now, the screen logs in again after it.
        retain();
        if (m_pTarget)
            m_pTarget->retain();
        GetDialogServices().ShowMsgBox("@msg_resetpasswordsuccessed", nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqWeakPasswordLayer::OnPasswordChangedBoxClosed));
    }
    Remove();
}

void vqWeakPasswordLayer::OnPasswordChangedBoxClosed(int, int, void*, void*) {
    // A login screen that went away meanwhile has nothing to log in.
    if (m_pTarget && m_pCallback && m_pTarget->retainCount() > 1)
        (m_pTarget->*m_pCallback)(m_strNewPassword);
    if (m_pTarget)
        m_pTarget->release();
    release();
}

void vqWeakPasswordLayer::Remove() {
    if (getParent())
        removeFromParentAndCleanup(true);
}
