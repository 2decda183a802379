#include "features/login/signin/vqSendSmsScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "ui/scene/vqCodeDialogLayout.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kSendPath = "/platform/sms/sendsmscode";
constexpr const char* kCheckPath = "/AuthSystem/SMSDevice/CheckSMSDevice";
constexpr int kShellAppId = 11;
constexpr int kDeviceCheckOperation = 1;

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

vqSendSmsScene* vqSendSmsScene::create(CCObject* target, SEL_vqSmsCheckResult callback, int userValue) {
    auto* screen = new vqSendSmsScene();
    // Held from here on, so that the destructor lets it go whatever happens next.
    screen->m_pTarget = target;
    if (target)
        target->retain();
    screen->m_pCallback = callback;
    screen->m_nUserValue = userValue;
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqSendSmsScene::scene(CCObject* target, SEL_vqSmsCheckResult callback, int userValue) {
    vqSendSmsScene* screen = create(target, callback, userValue);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqSendSmsScene::~vqSendSmsScene() {
    if (m_pTarget)
        m_pTarget->release();
    if (m_pCode)
        m_pCode->release();
}

bool vqSendSmsScene::initScreen() {
    vqCodeDialogLayout widgets;
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !widgets.Find(this)) {
        CCLog("sms check: cannot load %s", kLayout);
        return false;
    }
    m_strPhone = vqApp::GetLoginName();
    widgets.ShowSmsDialog(m_strPhone, "@create_important_tips");
    m_pSend = widgets.send;
    m_pCode = vqTextEntry::create(widgets.code);
    m_pCode->retain();
    m_pSend->addTouchEventListener(this, toucheventselector(vqSendSmsScene::OnSendClicked));
    widgets.confirm->addTouchEventListener(this, toucheventselector(vqSendSmsScene::OnConfirmClicked));
    widgets.cancel->addTouchEventListener(this, toucheventselector(vqSendSmsScene::OnCancelClicked));
    return true;
}

void vqSendSmsScene::onEnter() {
    CEasyScene::onEnter();
    m_pCode->Focus();
}

void vqSendSmsScene::onExit() {
    m_pCode->Blur();
    CEasyScene::onExit();
}

void vqSendSmsScene::OnBackClicked(CCObject*, int) {
    Close();
}

void vqSendSmsScene::OnSendClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || m_nCountdown > 0)
        return;
    vqHttpParams form;
    vqCodeRequests::AddSmsSignature(&form, m_strPhone);
    if (vqCodeRequests::PostForm(GetRunningApiClient(), kSendPath, &form, this,
                                 httpresponse_selector(vqSendSmsScene::OnSendReply)))
        ShowWaiting();
}

void vqSendSmsScene::OnSendReply(int status, vqHttpResponse* response, void*) {
    // The check takes the waiting box down and shows a failure.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        StartCountdown();
}

void vqSendSmsScene::StartCountdown() {
    // The button stays inert until the countdown ends.
    m_pSend->setBright(false);
    m_pSend->setTouchEnabled(false);
    m_nCountdown = kCountdownSeconds;
    ShowSecondsLeft();
    schedule(schedule_selector(vqSendSmsScene::OnCountdownTick), 1.0f, kCountdownSeconds, 0);
}

void vqSendSmsScene::OnCountdownTick(float) {
    if (--m_nCountdown > 0) {
        ShowSecondsLeft();
        return;
    }
    m_nCountdown = 0;
    unschedule(schedule_selector(vqSendSmsScene::OnCountdownTick));
    m_pSend->setTitleText(GetRscString("@setup_modify_phoneno_verify_button", "Send code"));
    m_pSend->setBright(true);
    m_pSend->setTouchEnabled(true);
}

void vqSendSmsScene::ShowSecondsLeft() {
    std::string title;
    m_pSend->setTitleText(FormatRscString(&title, "@reg_seconds2retry", m_nCountdown));
}

void vqSendSmsScene::OnConfirmClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string code = m_pCode->GetText();
    if (vqCodeDialogLayout::RefuseEmptyCode(code))
        return;
    m_strCode = code;
    vqJson body;
    body.setString("Phone", m_strPhone.c_str());
    body.setInt("AppId", kShellAppId);
    body.setString("Code", m_strCode.c_str());
    body.setInt("OperationCode", kDeviceCheckOperation);
    if (vqCodeRequests::PostJson(GetRunningApiClient(), kCheckPath, &body, this,
                                 httpresponse_selector(vqSendSmsScene::OnCheckReply)))
        ShowWaiting();
}

void vqSendSmsScene::OnCheckReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The caller is answered only while someone besides this screen still holds it.
    if (m_pTarget && m_pCallback && m_pTarget->retainCount() > 1)
        (m_pTarget->*m_pCallback)(kResultEvent, m_nUserValue);
    Close();
}

void vqSendSmsScene::OnCancelClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Close();
}

void vqSendSmsScene::Close() {
    unschedule(schedule_selector(vqSendSmsScene::OnCountdownTick));
    vqSideScene::Pop(this);
}
