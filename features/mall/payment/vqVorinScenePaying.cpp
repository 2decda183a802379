// The paying steps of the points-payment scene: the pay password, the trade, coins and cards, the money
// through the pay gateway, the QR picture, the final order check and the endings.

#include "features/mall/payment/vqVorinScene.h"

#include "app/public/vqVorinDingdanInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "features/mall/payment/vqVorinJiaoyiInfo.h"
#include "features/mall/payment/vqVorinPayRules.h"
#include "features/mall/payment/vqVorinWeChatQRScene.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"

#include <cstring>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kPasswordLength = 6;
constexpr int kPayServerKind = 7;
constexpr int kClientType = 0;
constexpr int kAppPaymentResult = 30;
constexpr int kFinishButton = 1000;
constexpr int kLaterButton = 1006;
// A QR picture is small: its bytes and sides are bounded before it is decoded.
constexpr int64_t kMaxPictureBytes = 1 << 20;
constexpr uint32_t kMaxPictureSide = 2048;
// No payment link is longer than this.
constexpr size_t kMaxLinkLength = 4096;

CVQHttpClient* apiClient() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

bool isWebAddress(const std::string& link) {
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}

// The sides a PNG's header states; false for anything that is no PNG.
bool pngSides(const std::string& body, uint32_t* width, uint32_t* height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (body.size() < 24 || std::memcmp(body.data(), kSignature, 8) != 0 || body.compare(12, 4, "IHDR") != 0)
        return false;
    const auto word = [&body](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(body.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    *width = word(16);
    *height = word(20);
    return true;
}

}  // namespace

bool vqVorinScene::coinsUsed() const {
    return m_bCoinOn && m_nCoinsToSpend > 0;
}

bool vqVorinScene::cardsUsed() const {
    return m_bCardOn && m_nCardAmount > 0;
}

bool vqVorinScene::onPayClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Pay();
    return true;
}

void vqVorinScene::Pay() {
    if (!m_bListBuilt || m_bReturned)
        return;
    if (!coinsUsed() && !cardsUsed()) {
        OnPayOrder();
        return;
    }
    std::string password = m_pPassword && m_pPassword->GetText() ? m_pPassword->GetText() : "";
    if (m_pPassword)
        m_pPassword->SetText(nullptr);
    if (password.empty()) {
        GetDialogServices().ShowMsgBox("@vorin_payvexcoin_needpassword", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    if (password.size() != kPasswordLength) {
        vqVorinPay::Wipe(&password);
        GetDialogServices().ShowMsgBox("@vorin_payvexcoin_passwordneedsixnumber", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    const bool sent = vqVorinOrderCentre::ReadPayCode(apiClient(), m_pOrder->m_nAppId, password, this,
                                                      httpresponse_selector(vqVorinScene::onPayCodeRead));
    vqVorinPay::Wipe(&password);
    if (!sent) {
        GetDialogServices().ShowMsgBox("@vorin_getpaypassword_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    showWaiting();
}

void vqVorinScene::onPayCodeRead(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        GetDialogServices().ShowMsgBox("@vorin_getpaypassword_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    if (!vqVorinOrderCentre::ReadAccepted(status, response)) {
        const char* message = reply->getString("msg", "");
        GetDialogServices().ShowMsgBox(*message ? message : "@vorin_getpaypassword_fail", nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    OnPayOrder();
}

void vqVorinScene::OnPayOrder() {
    if (m_pOrder->m_nCurrentTotal <= 0) {
        checkOrder(false);
        return;
    }
    if (!m_pTrade->TradeNo.empty()) {
        onRealPayOrder();
        return;
    }
    const int bits = vqVorinPay::WayBits(m_pTrade->m_nTradeType, remainder(), coinsUsed(), cardsUsed());
    m_pTrade->m_nTradeType = bits;
    CCLog(" -----------   OnPayOrder -- /ordercenter/orderclient.ashx --- getpay  v2=0x%8x", bits);
    if (!vqVorinOrderCentre::GetPay(apiClient(), m_pOrder->m_strOrderNo, bits, this,
                                    httpresponse_selector(vqVorinScene::onTradeReply))) {
        EndWith("@vorin_gettradeinfo_fail", 1);
        return;
    }
    showWaiting();
}

void vqVorinScene::onTradeReply(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    vqJson* reply = vqVorinOrderCentre::ReadCall(status, response);
    if (!reply || !vqVorinOrderCentre::ReadTrade(reply, &m_pTrade->TradeNo, &m_pTrade->nPaidVexCoin,
                                                 &m_pTrade->nPaidMoney)) {
        EndWith("@vorin_gettradeinfo_fail", 1);
        return;
    }
    onRealPayOrder();
}

void vqVorinScene::onRealPayOrder() {
    if ((coinsUsed() || cardsUsed()) && !m_bPayVexAccepted)
        onPayCouponVexcoin();
    else
        onPayMoney();
}

void vqVorinScene::onPayCouponVexcoin() {
    vqVorinOrderCentre::vqPayVexFields fields;
    if (cardsUsed() && !vqVorinPay::AllocateCards(m_pOrder->m_cards, m_nCardAmount, &fields.cards)) {
        EndWith("@vorin_computecoupon_fail", 3);
        return;
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    fields.userId = user ? static_cast<uint32_t>(user->m_nUserID) : 0;
    fields.tradeNo = m_pTrade->TradeNo;
    fields.coins = static_cast<uint32_t>(coinsUsed() ? m_nCoinsToSpend : 0);
    fields.appId = static_cast<uint32_t>(m_pOrder->m_nAppId);
    fields.subId = static_cast<uint32_t>(m_pOrder->m_nSubId);
    if (!vqVorinOrderCentre::PayVex2(apiClient(), fields, m_secrets.salt, this,
                                     httpresponse_selector(vqVorinScene::onPayVexReply))) {
        EndWith("@vorin_payvexcoin_fail", 4);
        return;
    }
    showWaiting();
}

void vqVorinScene::onPayVexReply(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    std::string message;
    if (!vqVorinOrderCentre::ReadCall(status, response, &message)) {
        const bool answered = status == 200 && response && response->getJson();
        if (!answered)
            EndWith("@vorin_payvexcoin_fail", 4);
        else
            EndWith(message.empty() ? "@vorin_payorder_fail" : message.c_str(), 5);
        return;
    }
    m_bPayVexAccepted = true;
    GetSessionDataServices().RefreshUserAssets();
    onPayMoney();
}

void vqVorinScene::onPayMoney() {
    const int money = remainder();
    if (money < 1) {
        checkOrder(false);
        return;
    }
    m_pTrade->m_nMoneyToPay = money;
    const vqVorinPay::vqMoneyWay way = vqVorinPay::MoneyWayOf(m_pTrade->m_nTradeType);
    m_pTrade->m_nType = way.type;
    m_pTrade->m_bQR = way.qr;
    m_pTrade->m_bWeb = way.web;
    const vqHostPort* server = vqApp::GetServer(kPayServerKind, false);
    if (!server || server->host.empty() || way.web) {
        m_pTrade->TradeNo.clear();
        EndWith("@vorin_payorder_fail", 1);
        return;
    }
    std::string text = vqVorinPay::GatewayBody(m_strGatewayKey, kClientType, m_pOrder->m_nAppId, way,
                                               m_pTrade->TradeNo, static_cast<int64_t>(std::time(nullptr)));
    m_pTrade->TradeNo.clear();
    vqJson body;
    const bool parsed = body.parse(text.c_str());
    const std::string url = vqVorinPay::GatewayUrl(*server);
    if (!parsed || !apiClient() ||
        !apiClient()->RequestJsonBody(url.c_str(), this, httpresponse_selector(vqVorinScene::onGatewayReply),
                                      nullptr, true, &body)) {
        EndWith("@vorin_payorder_fail", 1);
        return;
    }
    showWaiting();
}

void vqVorinScene::onGatewayReply(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        EndWith("@vorin_payorder_fail", 1);
        return;
    }
    m_pTrade->m_strQRLink = data->getString("qrc", "");
    if (m_pTrade->m_bQR && !m_pTrade->m_strQRLink.empty()) {
        showQRCode();
        return;
    }
    // Coins and cards are never taken twice: after they were, the scene ends instead of offering again.
    if (m_bPayVexAccepted) {
        EndWith("@vorin_payorder_fail", 1);
        return;
    }
    GetDialogServices().ShowMsgBox("@vorin_payorder_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

void vqVorinScene::showQRCode() {
    const std::string& link = m_pTrade->m_strQRLink;
    const bool refused = link.size() <= 3 || link.size() > kMaxLinkLength || !isWebAddress(link);
    if (refused) {
        m_nReturnCode = 0;
        m_nResultCode = 2;
        m_strResultText = "@vorin_failed_cancel";
        OnReturn(vqEvents::kClicked, vqAnswers::kOk, nullptr, nullptr);
        return;
    }
    if (!vqVorinPay::IsPictureLink(link)) {
        GetDialogServices().ShowMessageBoxFor(
            "@vorin_payweb", {{"@btntxt_FinishPay", kFinishButton}, {"@btntxt_nextdo", kLaterButton}}, this,
            msgbox_selector(vqVorinScene::onPayWebAnswer));
        GetPlatformInterface().ShellOpen(link);
        return;
    }
    CVQHttpClient* client = apiClient();
    vqHttpRequest* request = client ? client->NewRequest(link.c_str()) : nullptr;
    if (!request) {
        m_nResultCode = 2;
        m_strResultText = "@vorin_failed_cancel";
        OnReturn(vqEvents::kClicked, vqAnswers::kOk, nullptr, nullptr);
        return;
    }
    // The picture's host comes from the gateway's reply: the login token goes only to the platform.
    const bool platform = vqApp::IsPlatformAddress(link);
    request->sessionCookie = platform;
    request->refusePrivateAddresses = !platform;
    request->maxBodySize = kMaxPictureBytes;
    if (!client->Enqueue(request, this, httpresponse_selector(vqVorinScene::onPictureReply), nullptr,
                         CVQHttpClient::kQueueNormal, false)) {
        EndWith("@vorin_downloadqrc_fail", 3);
        return;
    }
    showWaiting();
}

void vqVorinScene::onPictureReply(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    uint32_t width = 0;
    uint32_t height = 0;
    image::Pixels pixels;
    const bool good = status == 200 && response && response->body.size() <= kMaxPictureBytes &&
                      pngSides(response->body, &width, &height) && width > 0 && height > 0 &&
                      width <= kMaxPictureSide && height <= kMaxPictureSide &&
                      image::decodePng(reinterpret_cast<const uint8_t*>(response->body.data()),
                                       response->body.size(), pixels);
    auto* picture = good ? new CCImage() : nullptr;
    if (!picture || !picture->initWithPixels(std::move(pixels))) {
        delete picture;
        EndWith("@vorin_downloadqrc_fail", 3);
        return;
    }
    CC_SAFE_RELEASE(m_pQRImage);
    m_pQRImage = picture;
    createQRScene();
}

void vqVorinScene::createQRScene() {
    vqVorinWeChatQRScene* layer = vqVorinWeChatQRScene::create();
    CCScene* scene = layer ? CEasyScene::SceneHolding(layer) : nullptr;
    if (!scene) {
        EndWith("@vorin_downloadqrc_fail", 3);
        return;
    }
    layer->SetPayScene(this);
    CCDirector::sharedDirector()->pushScene(scene);
}

void vqVorinScene::onPayWebAnswer(int, int buttonId, void*, void*) {
    checkOrder(buttonId != kFinishButton);
}

void vqVorinScene::SetQRResult(bool paid) {
    if (m_bQRClosedPending)
        return;
    m_bQRClosedPending = true;
    m_bQRResult = paid;
    scheduleOnce(schedule_selector(vqVorinScene::OnQRClosed), 0);
}

void vqVorinScene::OnQRClosed(float) {
    unschedule(schedule_selector(vqVorinScene::OnQRClosed));
    m_bQRClosedPending = false;
    checkOrder(!m_bQRResult);
}

void vqVorinScene::checkOrder(bool cancelUnlessPaid) {
    m_bCancelUnlessPaid = cancelUnlessPaid;
    if (!vqVorinOrderCentre::GetOrder(apiClient(), m_pOrder->m_strOrderNo, this,
                                      httpresponse_selector(vqVorinScene::onOrderChecked))) {
        if (cancelUnlessPaid)
            EndWith("@vorin_failed_cancel", 2, true);
        else
            EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    showWaiting();
}

void vqVorinScene::onOrderChecked(int status, vqHttpResponse* response, void*) {
    if (m_bReturned)
        return;
    hideWaiting();
    vqVorinDingdanInfo checked([] { return static_cast<int64_t>(std::time(nullptr)); });
    checked.m_strOrderNo = m_pOrder->m_strOrderNo;
    vqJson* reply = vqVorinOrderCentre::ReadCall(status, response);
    const bool read = reply && checked.ParseJson(reply);
    if (m_bCancelUnlessPaid && (!read || !vqVorinPay::IsPaidState(checked.m_nOrderState))) {
        EndWith("@vorin_failed_cancel", 2, true);
        return;
    }
    if (!read) {
        EndWith("@vorin_getorderinfo_fail", 1);
        return;
    }
    m_pOrder->m_nTradeTotal = checked.m_nTradeTotal;
    m_pOrder->m_nPaidMoney = checked.m_nPaidMoney;
    m_pOrder->m_nPaidCoins = checked.m_nPaidCoins;
    m_pOrder->m_nOrderState = checked.m_nOrderState;
    m_pOrder->m_nCreated = checked.m_nCreated;
    m_pOrder->m_nDealt = checked.m_nDealt;
    if (m_pStatusSlot)
        *m_pStatusSlot = checked.m_nOrderState;
    const vqVorinPay::vqOutcome outcome = vqVorinPay::OutcomeOfState(checked.m_nOrderState);
    EndWith(outcome.key, outcome.resultCode, outcome.successIcon);
}

void vqVorinScene::OnReturnBuf(const vqReturnRecord& result) {
    if (result.type != kAppPaymentResult) {
        CEasyScene::OnReturnBuf(result);
        return;
    }
    hideWaiting();
    const char* key = "@vorin_failed";
    const int outcome = result.hasData ? vqVorinPay::ParseResultStatus(result.text()) : result.code;
    CCLog(" -------- vqVorinScene::OnReturnBuf nRet=%d   pBuf=%.64s...", outcome,
          result.hasData ? result.text() : "");
    if (outcome == -2)
        key = "@vorin_failed_cancel";
    if (outcome != 0) {
        EndWith(key, 2);
        m_strResultText = "@vorin_failed_cancel";
        return;
    }
    checkOrder(false);
}

void vqVorinScene::EndWith(const char* key, int resultCode, bool successIcon) {
    hideWaiting();
    if (m_pPassword)
        m_pPassword->SetText(nullptr);
    m_nReturnCode = 0;
    m_nResultCode = resultCode;
    m_strResultText = key ? key : "";
    GetDialogServices().ShowMsgBox(m_strResultText.c_str(), nullptr,
                                   kMsgBoxOk | (successIcon ? kMsgBoxSuccessIcon : kMsgBoxFailIcon), this,
                                   msgbox_selector(vqVorinScene::OnReturn));
}

void vqVorinScene::wipeSecrets() {
    vqVorinPay::Wipe(&m_strGatewayKey);
    vqVorinPay::Wipe(&m_secrets.salt);
    vqVorinPay::Wipe(&m_secrets.mask);
    if (m_pPassword)
        m_pPassword->SetText(nullptr);
}

void vqVorinScene::OnReturn(int, int, void*, void*) {
    if (m_bReturned)
        return;
    m_bReturned = true;
    std::string report;
    if (m_nReturnCode != 1) {
        vqJson json;
        json.setInt("result", m_nResultCode);
        const char* text = m_strResultText.c_str();
        json.setString("msg", text[0] == '@' ? GetMsgString(text, text) : text);
        json.toString(&report);
    }
    CCLog("vqVorinScene::OnReturn m_nReturnCode=%d Json=%s", m_nReturnCode, report.c_str());
    GetWebPageAppServices().SetWaitResult(m_nReturnCode, report);
    vqApp::CancelRequestsOf(this);
    wipeSecrets();
    unschedule(schedule_selector(vqVorinScene::OnQRClosed));
    CCDirector* director = CCDirector::sharedDirector();
    CCNode* own = getParent();
    for (int level = director->getSceneStackCount() - 1; level >= 0; --level) {
        if (director->getSceneStackLevelScene(level) == own) {
            director->popToSceneStackLevel(std::max(1, level - m_nPopDepth));
            return;
        }
    }
}
