/*
 * Settles each purchase in one of two ways, payment of a known order or a buy request, with the
 * record's order number carrying the state between Buy and TakeBuyReply.
 */
#include "features/live/legacy/vqLiveTicketPurchase.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveData.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

namespace {

// An order in this state is not paid any more; Buy then requests a new one.
constexpr int kClosedOrderState = 4;

}  // namespace

namespace vqLiveTicketPurchase {

void Buy(vqLiveData* hub, vqLiveItemInfo* record, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    // All three conditions are needed: a lesson priced 0 goes through the request even if it has
    // an order number.
    if (record->livePrice > 0 && !record->orderNo.empty() && record->orderState != kClosedOrderState) {
        PushPayment(hub, record->orderNo);
        return;
    }
    hub->requestBuy(record, target, callback);
}

bool TakeBuyReply(vqLiveData* hub, vqLiveItemInfo* record, int status, vqHttpResponse* response) {
    std::string order;
    int32_t code = 0;
    if (!vqLiveVideoV2::vqLiveData::parseBuyReply(&order, &code, status, response))
        return false;
    // Remembered so that a later Buy can go straight to payment if the user leaves without paying.
    if (!order.empty())
        record->orderNo = order;
    if (code == 2) {
        record->isBuy = true;
        GetDialogServices().ShowMessageBox(
            record->livePrice <= 0 ? "@msg_livevideo_want_success" : "@msg_livevideo_purchase_success",
            {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    if (!order.empty())
        PushPayment(hub, order);
    return false;
}

void PushPayment(vqLiveData* hub, const std::string& order) {
    if (cocos2d::CCScene* pay = vqCreatePaymentScene(order.c_str(), nullptr, 0, false)) {
        // Set only when a payment screen really opens, since the lists may be out of date after
        // it.
        hub->listDirty = true;
        cocos2d::CCDirector::sharedDirector()->pushScene(pay);
    }
}

}  // namespace vqLiveTicketPurchase
