#include "features/live/vqLiveGiftOrder.h"

#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <string>
#include <utility>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// The reply's result: "result", else "code", else -1; false for a reply that is not a usable answer.
bool ReadResult(int status, vqHttpResponse* response, vqJson* reply, int* result) {
    if (status != 200 || !response || !reply->parse(response->body.c_str()))
        return false;
    *result = reply->findNode("result", false) ? reply->getInt("result", -1) : reply->getInt("code", -1);
    return true;
}

void Tell(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqLiveGiftOrder::vqLiveGiftOrder(const vqLiveGift& gift, int32_t receiver, std::weak_ptr<Announce> announce)
    : m_gift(gift), m_nReceiver(receiver), m_announce(std::move(announce)) {}

bool vqLiveGiftOrder::Start(const vqLiveGift& gift, int32_t receiver, std::weak_ptr<Announce> announce) {
    auto* order = new vqLiveGiftOrder(gift, receiver, std::move(announce));
    const bool sent = order->post(kSubmitPath + std::to_string(gift.id) + "&quantity=1", nullptr,
                                  httpresponse_selector(vqLiveGiftOrder::onSubmitReply));
    // The order holds itself until its last reply; without a request it goes at once.
    order->release();
    return sent;
}

// Each request holds the order until its reply.
bool vqLiveGiftOrder::post(const std::string& url, vqHttpParams* params, SEL_HttpResponse callback) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    retain();
    if (!client->PostForm(url.c_str(), this, callback, nullptr, true, params)) {
        release();
        return false;
    }
    return true;
}

void vqLiveGiftOrder::finish() {
    release();
}

void vqLiveGiftOrder::onSubmitReply(int status, vqHttpResponse* response, void*) {
    vqJson reply;
    int result = -1;
    const bool usable = ReadResult(status, response, &reply, &result);
    const std::string order = usable ? reply.getString("data", "") : "";
    // No order made: nothing was paid, nothing is said.
    if (result == 0 && !order.empty()) {
        vqHttpParams params;
        params.add("order_no", order.c_str());
        post(kPayPath, &params, httpresponse_selector(vqLiveGiftOrder::onPayReply));
    }
    finish();
}

void vqLiveGiftOrder::onPayReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson reply;
    int result = -1;
    if (!ReadResult(status, response, &reply, &result)) {
        // The balance may have been charged: the user must know before picking the gift again.
        Tell("@msg_livevideo_gift_pay_unknown");
    } else if (result == 0) {
        vqHttpParams params;
        params.addInt("gift_id", m_gift.id);
        params.addInt("quantity", 1);
        params.addInt("receiver", m_nReceiver);
        if (!post(kGivePath, &params, httpresponse_selector(vqLiveGiftOrder::onGiveReply)))
            Tell("@msg_livevideo_gift_not_given");
    } else if (result == kNotEnoughCoins && vqApp::IsPayEnabled()) {
        retain();
        GetDialogServices().ShowMsgBox("@msg_lottery_not_enough_goldcoin", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                       this, msgbox_selector(vqLiveGiftOrder::onExchangeAnswered));
    } else if (result == kNotEnoughCoins) {
        Tell("@msg_lottery_not_enough_goldcoin_noexchange");
    } else if (const std::string message = reply.getString("msg", ""); !message.empty()) {
        // The server's reason, in every launch mode: a refused payment is never silent.
        Tell(message);
    }
    finish();
}

void vqLiveGiftOrder::onExchangeAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        if (CCScene* exchange = GetMySetupServices().CreateGoldCoinRechargeScene(0, false))
            CCDirector::sharedDirector()->pushScene(exchange);
    finish();
}

// Paid but not given: the server's word, or ours, is shown; giving again could give twice.
void vqLiveGiftOrder::onGiveReply(int status, vqHttpResponse* response, void*) {
    vqJson reply;
    int result = -1;
    const bool usable = ReadResult(status, response, &reply, &result);
    if (result == 0) {
        if (std::shared_ptr<Announce> announce = m_announce.lock())
            (*announce)(m_gift);
    } else {
        const std::string message = usable ? reply.getString("msg", "") : "";
        Tell(message.empty() ? "@msg_livevideo_gift_not_given" : message);
    }
    finish();
}

}  // namespace vqLiveVideoV2
