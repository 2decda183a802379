/*
 * Fetches a login code, draws it as a QR image in place of the layout's frame and polls the
 * platform until the phone confirms it. RequestCode starts the cycle, OnCodeReply shows the code
 * and sends the first poll, and OnPollReply schedules the next one, reports the confirmation or
 * offers the refresh button, which leads back to RequestCode. The next poll is scheduled only from
 * a reply, so polls do not overlap. m_bPolling stays set through the pauses between them, which
 * lets onExit and onEnter suspend and resume the cycle.
 */
#include "features/login/signin/vqQrLoginPanel.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/controls/CLCQRImage.h"

using namespace cocos2d;

namespace {

// Answers of a poll: confirmed on the phone, or not yet.
constexpr int kConfirmed = 0;
constexpr int kNotYet = 100;
constexpr const char* kSpinnerPicture = "images/waiting.png";
constexpr float kSpinnerTurnSeconds = 3;
constexpr int kSpinnerTag = 0x9c0;

}  // namespace

vqQrLoginPanel* vqQrLoginPanel::create(ui::Widget* panel, std::function<void()> onConfirmed) {
    if (!panel)
        return nullptr;
    auto* qr = new vqQrLoginPanel(panel, std::move(onConfirmed));
    if (!qr->init() || !qr->FindWidgets()) {
        CCLog("QR login: the panel lacks its widgets");
        qr->release();
        return nullptr;
    }
    qr->autorelease();
    return qr;
}

vqQrLoginPanel::vqQrLoginPanel(ui::Widget* panel, std::function<void()> onConfirmed)
    : m_pPanel(panel), m_onConfirmed(std::move(onConfirmed)) {
    // Retained because the widget pointers found later point into this tree; the destructor gives
    // it back.
    m_pPanel->retain();
}

vqQrLoginPanel::~vqQrLoginPanel() {
    // Requests carry this object as their target, so pending ones are cancelled before it goes.
    if (CVQHttpClient* client = Client())
        client->CancelRequestsOf(this);
    m_pPanel->release();
}

bool vqQrLoginPanel::FindWidgets() {
    m_pImageHolder = m_pPanel->getChildByName("dengl03");
    m_pFrame = m_pImageHolder ? m_pImageHolder->getChildByName("ma") : nullptr;
    m_pRefresh = m_pImageHolder ? m_pImageHolder->getChildByName("ma2") : nullptr;
    if (!m_pFrame || !m_pRefresh)
        return false;
    m_pRefresh->setVisible(false);
    m_pRefresh->setTouchEnabled(true);
    m_pRefresh->addTouchEventListener(this, toucheventselector(vqQrLoginPanel::OnRefreshTouched));
    return true;
}

// A screen covered by another asks nothing meanwhile and goes on asking when it shows again.
void vqQrLoginPanel::onEnter() {
    CCNode::onEnter();
    if (m_bResumePolling && HasCode())
        Poll(0);
    m_bResumePolling = false;
}

void vqQrLoginPanel::onExit() {
    // Stop clears m_bPolling, so its value is saved first for the next onEnter.
    const bool polling = m_bPolling;
    Stop();
    m_bResumePolling = polling;
    CCNode::onExit();
}

CVQHttpClient* vqQrLoginPanel::Client() const {
    vqApiSvr* servers = vqApp::GetApiSvr();
    return servers ? servers->GetApiSocket() : nullptr;
}

void vqQrLoginPanel::Stop() {
    m_bPollPending = false;
    m_bPolling = false;
    // The cycle waits either on this timer or on a reply, so both are cancelled.
    unschedule(schedule_selector(vqQrLoginPanel::Poll));
    if (CVQHttpClient* client = Client())
        client->CancelRequestsOf(this);
    // A cancelled code request brings no reply that would take the spinner down.
    HideSpinner();
}

bool vqQrLoginPanel::IsRefreshShown() const {
    return m_pRefresh->isVisible();
}

void vqQrLoginPanel::RequestCode() {
    // Stopping first keeps a late reply about the old code from being taken for one about the new
    // code.
    Stop();
    m_strCode.clear();
    CVQHttpClient* client = Client();
    const std::string url = std::string(kCodePath) + "?qr_code=";
    if (!client ||
        !client->Request(url.c_str(), this, httpresponse_selector(vqQrLoginPanel::OnCodeReply), nullptr)) {
        GetDialogServices().ShowMsgBox("@msg_mysetup_qrcode_get_fail", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    ShowSpinner();
}

void vqQrLoginPanel::OnCodeReply(int status, vqHttpResponse* response, void*) {
    // The spinner may be a child of the old image, which ShowCode removes; taking it down first
    // keeps m_pSpinner from pointing at a removed node.
    HideSpinner();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    vqJson* data = response->getJson() ? response->getJson()->getObject("data", false) : nullptr;
    const std::string code = data ? data->getString("qr_code", "") : "";
    if (code.empty()) {
        GetDialogServices().ShowMsgBox("@msg_mysetup_qrcode_get_fail", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    m_strCode = code;
    ShowCode();
    Poll(0);
}

void vqQrLoginPanel::ShowCode() {
    if (m_pImage) {
        m_pImage->removeFromParentAndCleanup(true);
        m_pImage = nullptr;
    }
    m_pImage = CLCQRImage::create();
    if (!m_pImage)
        return;
    m_pImage->setContentSize(m_pFrame->getContentSize());
    // The position copied from the frame has to count from the anchor point, which is copied too,
    // for the image to cover the same place.
    m_pImage->ignoreAnchorPointForPosition(false);
    m_pImage->setAnchorPoint(m_pFrame->getAnchorPoint());
    m_pImage->setPosition(m_pFrame->getPosition());
    m_pImage->SetText((kQrTextPrefix + m_strCode).c_str());
    m_pFrame->setVisible(false);
    m_pRefresh->setVisible(false);
    m_pImageHolder->addChild(m_pImage);
}

void vqQrLoginPanel::Poll(float) {
    m_bPollPending = false;
    CVQHttpClient* client = Client();
    const std::string url = std::string(kCodePath) + "?qr_code=" + vq_url_encode_component(m_strCode);
    // A poll that cannot be queued leaves m_bPolling false, so the cycle ends and onEnter does not
    // resume it.
    m_bPolling = client && client->Request(url.c_str(), this,
                                           httpresponse_selector(vqQrLoginPanel::OnPollReply), nullptr);
}

void vqQrLoginPanel::OnPollReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    m_bPolling = false;
    // A failed poll ends the polling without a word.
    if (status != 200 || !response)
        return;
    vqJson* reply = response->getJson();
    int result = -1;
    // "result" wins when present, otherwise "code" is read: {"code": 100} waits on, {"result": 0,
    // "code": 100} confirms. With neither, -1 leads to the refresh button.
    if (reply)
        result = reply->findNode("result", false) ? reply->getInt("result", -1) : reply->getInt("code", -1);
    if (result == kConfirmed) {
        if (m_onConfirmed)
            m_onConfirmed();
        return;
    }
    if (result == kNotYet) {
        m_bPolling = true;
        m_bPollPending = true;
        scheduleOnce(schedule_selector(vqQrLoginPanel::Poll), kPollSeconds);
        return;
    }
    m_pRefresh->setVisible(true);
}

void vqQrLoginPanel::OnRefreshTouched(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    m_pRefresh->setVisible(false);
    RequestCode();
}

void vqQrLoginPanel::ShowSpinner() {
    HideSpinner();
    // ShowCode hides the frame, and children of a hidden node are not drawn, so the spinner goes
    // on the image once there is one.
    CCNode* place = m_pImage ? static_cast<CCNode*>(m_pImage) : m_pFrame;
    m_pSpinner = CCSprite::create(kSpinnerPicture);
    if (!m_pSpinner)
        return;
    const CCSize& size = place->getContentSize();
    // Child positions count from the parent's lower left corner, so half of each side is the
    // centre: 200 by 200 gives (100, 100).
    m_pSpinner->setPosition(CCPoint(size.width / 2, size.height / 2));
    m_pSpinner->runAction(CCRepeatForever::create(CCRotateBy::create(kSpinnerTurnSeconds, 360)));
    place->addChild(m_pSpinner, 1, kSpinnerTag);
}

void vqQrLoginPanel::HideSpinner() {
    if (!m_pSpinner)
        return;
    m_pSpinner->removeFromParentAndCleanup(true);
    m_pSpinner = nullptr;
}
