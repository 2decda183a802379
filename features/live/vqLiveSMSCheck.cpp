/*
 * Lets a user prove a phone number by SMS in a panel that reports its outcome and then leaves the
 * screen. The login name is shown as the number; a code is requested through the login client and
 * checked through the API client, on the lesson path of the chosen design. Clicks start the
 * requests, the replies come back to the same object, and finish() is the common exit. A send
 * reply that passes its check starts the countdown, which update() runs down frame by frame.
 */
#include "features/live/vqLiveSMSCheck.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/live/vqLiveData.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kOkButton = 1000;
constexpr int kCheckPhoneNumber = 1;
constexpr int kPublishSubId = 1;
constexpr const char* kPublishOp = "publive";
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

}  // namespace

// Both layouts are searched for the same child names in setUp(); the path only decides where the
// typed code is checked.
const vqLiveSMSCheck::Design vqLiveSMSCheck::kSecondDesign{"ui/NewLiveV2/yanzhen.json", vqLiveData::kPath};
const vqLiveSMSCheck::Design vqLiveSMSCheck::kFirstDesign{"ui/NewLive/yanzhen.json", "/newlive/newlive.ashx"};

// The autorelease pool takes over only after both set-up steps succeed, so a failed panel is
// deleted directly and the caller gets null.
vqLiveSMSCheck* vqLiveSMSCheck::create(const Design& design) {
    auto* check = new vqLiveSMSCheck(design);
    if (!check->init() || !check->setUp()) {
        delete check;
        return nullptr;
    }
    check->autorelease();
    return check;
}

// The panel is the receiver of its own requests and can be closed while one is out, so they are
// cancelled before the object goes.
vqLiveSMSCheck::~vqLiveSMSCheck() {
    vqApp::CancelRequestsOf(this);
}

bool vqLiveSMSCheck::setUp() {
    ui::Widget* tree = LoadLayoutWidget(m_design.layout);
    m_pPanel = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!m_pPanel) {
        CCLog("live lessons: %s cannot be read", m_design.layout);
        return false;
    }
    addChild(m_pPanel);
    setContentSize(m_pPanel->getContentSize());
    // In cocos2d-x the lower priority number gets a touch first, so the buttons at -160 are asked
    // before the panel at -50.
    m_pPanel->EnsureTouchPriority(kPanelTouchPriority);
    bindButton("Button_26_0", event_selector(vqLiveSMSCheck::onCancelClicked));
    bindButton("Button_26", event_selector(vqLiveSMSCheck::onCheckClicked));
    m_pSend = FindChildAs<CLCButton>(m_pPanel, "Button_22");
    if (m_pSend) {
        m_pSend->EnsureTouchPriority(kButtonTouchPriority);
        m_pSend->event.SetHandler(this, event_selector(vqLiveSMSCheck::onSendCodeClicked), nullptr);
        // An empty title is the resting look; seconds appear only while the countdown runs.
        m_pSend->SetText("");
    }
    m_pPhone = FindChildAs<CLCText>(m_pPanel, "Label_21");
    const char* loginName = vqApp::GetLoginName();
    if (m_pPhone && loginName)
        m_pPhone->SetText(loginName);
    m_pCode = FindChildAs<CLCEdit>(m_pPanel, "TextField_25");
    scheduleUpdate();
    return true;
}

void vqLiveSMSCheck::bindButton(const char* name, SEL_EventHandler handler) {
    if (auto* button = FindChildAs<CLCButton>(m_pPanel, name)) {
        button->EnsureTouchPriority(kButtonTouchPriority);
        button->event.SetHandler(this, handler, nullptr);
    }
}

// The extra reference keeps the object alive through the event handler and removeFromParent(),
// either of which may drop the last other one. Callers must not touch a member after this returns.
void vqLiveSMSCheck::finish(Outcome outcome) {
    retain();
    unscheduleUpdate();
    event.Fire(outcome, nullptr, nullptr);
    removeFromParent();
    release();
}

bool vqLiveSMSCheck::onCancelClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    finish(kCancelled);
    return true;
}

bool vqLiveSMSCheck::onSendCodeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // One code a minute at most: the button rests while it counts down or a request is out.
    if (m_fCountdown > 0 || m_bSending)
        return true;
    const std::string shown = m_pPhone ? m_pPhone->GetDisplayText() : std::string();
    std::string digits;
    if (!IsMobilePhoneNumber(shown.c_str(), &digits)) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@msg_livevideo_phoneinvalid", {{"@btntxt_ok", kOkButton}});
        return true;
    }
    CVQHttpClient* client = m_login.Get();
    if (!client ||
        !vqCodeRequests::SendVeriCode(client, vqLiveData::kAppId, digits, kCheckPhoneNumber, kPublishOp, this,
                                      httpresponse_selector(vqLiveSMSCheck::onSendCodeReply), kPublishSubId))
        return true;
    // Set only once the request is out: the reply handler is what clears it, so setting it after a
    // failed start would leave the button blocked.
    m_bSending = true;
    ShowWaiting();
    return true;
}

// The flag and the waiting box are cleared before the result is judged, so a failed send leaves
// the button usable at once. Only a good reply starts the wait.
void vqLiveSMSCheck::onSendCodeReply(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    if (!m_pSend)
        return;
    m_pSend->SetSelected(true);
    m_fCountdown = kCountdownSeconds;
    showSendTitle(kCountdownSeconds);
}

void vqLiveSMSCheck::update(float dt) {
    if (m_fCountdown <= 0)
        return;
    m_fCountdown -= dt;
    if (m_fCountdown > 0) {
        // Rounded up so that a running countdown does not show 0: 59.98 left reads 60 and 0.4 left
        // reads 1.
        showSendTitle(static_cast<int>(std::ceil(m_fCountdown)));
        return;
    }
    m_fCountdown = 0;
    if (m_pSend) {
        m_pSend->SetSelected(false);
        m_pSend->SetText("");
    }
}

void vqLiveSMSCheck::showSendTitle(int seconds) {
    if (!m_pSend)
        return;
    std::string title;
    FormatRscString(&title, "@livevideo_sendsms_delay", seconds);
    m_pSend->SetText(title.c_str());
}

bool vqLiveSMSCheck::onCheckClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqDialogServices& dialogs = GetDialogServices();
    const std::string shown = m_pPhone ? m_pPhone->GetDisplayText() : std::string();
    if (!IsMobilePhoneNumber(shown.c_str())) {
        dialogs.CloseCurrentPopup();
        dialogs.ShowMessageBox("@msg_livevideo_phoneinvalid", {});
        return true;
    }
    const char* typed = m_pCode ? m_pCode->GetText() : nullptr;
    // A null text becomes an empty one here, since building a std::string from null is undefined.
    const std::string code = typed ? typed : "";
    if (code.empty()) {
        dialogs.CloseCurrentPopup();
        dialogs.ShowMessageBox("@msg_mysetup_input_verify", {{"@btntxt_ok", kOkButton}});
        return true;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    vqJson params;
    params.setStdString("v1", shown);
    params.setStdString("v2", code);
    // The box is shown only when the call was started, because onCheckReply() is what takes it
    // down again.
    if (client && client->CallRpc(m_design.lessonPath, "checknum", &params, this,
                                  httpresponse_selector(vqLiveSMSCheck::onCheckReply), nullptr))
        ShowWaiting();
    return true;
}

// A missing payload or v1 does not count as acceptance, only an explicit 1 does. After any other
// answer the panel stays open and the code can be entered again.
void vqLiveSMSCheck::onCheckReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    vqJson* payload = reply ? reply->getObject("v", false) : nullptr;
    if (payload && payload->getInt("v1", 0) == 1)
        finish(kAccepted);
}

}  // namespace vqLiveVideoV2
