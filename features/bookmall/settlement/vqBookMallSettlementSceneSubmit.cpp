// The settlement's coupons, its submission and the hand-off to the points payment.

#include "features/bookmall/settlement/vqBookMallSettlementScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/paid/vqBookMallPaySuccessScene.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// Sent as the coupon request's appId. It equals the scene's kAppId but is declared separately, so
// a change to one does not reach the other.
constexpr int kAppIdForCoupons = 1165;
// Most coupons of either list kept: far more than a user holds.
constexpr size_t kMaxCoupons = 200;

// Appends to the list without emptying it, so a caller that reloads must clear it first, as
// afterPayment does. A missing array changes nothing, and entries that are not objects are
// skipped.
void ReadList(vqJson* data, const char* key, std::vector<vqBookMallCouponInfo>* out) {
    std::vector<vqJsonNode*>* items = data->getArray(key);
    if (items == nullptr)
        return;
    for (vqJsonNode* node : *items) {
        vqJson* object = node ? node->getObject() : nullptr;
        if (object == nullptr || out->size() >= kMaxCoupons)
            continue;
        vqBookMallCouponInfo coupon;
        coupon.parse(object);
        out->push_back(coupon);
    }
}

}  // namespace

// Writes one entry per copy: a book with three copies is listed three times at its price. A book
// that has not arrived has no price and is left out. The load number goes along so that
// onCouponsReply can recognise an outdated reply.
void vqBookMallSettlementScene::requestCoupons() {
    vqJson body;
    body.setInt("appId", kAppIdForCoupons);
    for (const auto& [id, copies] : m_items) {
        const vqBookMallProductInfo* book = bookOf(id);
        for (int i = 0; book && i < copies; ++i) {
            auto* entry = new vqJson();
            entry->setStdString("productId", std::to_string(id));
            entry->setInt("productPrice", book->RealPrice);
            body.appendObjectToArray("lstProduct", entry, true);
        }
    }
    vqBookMallRequests::PostJson(vqBookMallRequests::CouponPath("appproductreceivecoupon"), &body, this,
                                 httpresponse_selector(vqBookMallSettlementScene::onCouponsReply),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(m_nCouponLoad)));
}

void vqBookMallSettlementScene::onCouponsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // A reply from before the lists were last emptied would list its coupons twice.
    if (reply == nullptr || static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nCouponLoad)
        return;
    if (vqJson* data = reply->getObject("data", false))
        readCoupons(data);
}

// A coupon is picked automatically only while none is chosen, so a reload keeps the user's choice.
// Bargains fill both lists but stop before the choice.
void vqBookMallSettlementScene::readCoupons(vqJson* data) {
    ReadList(data, "usableCouponInfos", &m_usable);
    ReadList(data, "unableCouponInfos", &m_unusable);
    // A bargain shows no coupon row, so it never spends a coupon the user did not see.
    if (m_nBargainId != 0)
        return;
    if (m_nChosenCoupon == 0)
        m_nChosenCoupon = vqBookMallBestCoupon(m_usable);
    if (const vqBookMallCouponInfo* chosen = vqBookMallFindCoupon(m_usable, m_nChosenCoupon)) {
        const std::string text = vqBookMallCouponValueText(*chosen);
        if (!text.empty())
            SetChildText(m_pCouponRow, "Label_82", text);
    }
    applyChosenCoupon();
}

// Looks the coupon up by id each time, so the result is 0 while the lists are empty, for a
// bargain, or when the chosen coupon is no longer usable.
int vqBookMallSettlementScene::reduction() const {
    const vqBookMallCouponInfo* chosen =
        m_nBargainId != 0 ? nullptr : vqBookMallFindCoupon(m_usable, m_nChosenCoupon);
    return chosen ? chosen->ralculationValue : 0;
}

// Coupons may arrive before or after the price. showPrice ends with the same call, so whichever
// comes second completes the sums.
void vqBookMallSettlementScene::applyChosenCoupon() {
    showDue(reduction());
}

// Runs on every return to this scene. A status other than 0 was written by the payment scene and
// ends the settlement; with 0 the page stays and its coupons are loaded afresh.
void vqBookMallSettlementScene::afterPayment() {
    if (m_nStatus != 0) {
        // Left once the scene is entered: a scene popped while it enters would stay on the screen.
        scheduleOnce(schedule_selector(vqBookMallSettlementScene::leaveAfterPayment), 0);
        return;
    }
    // The lists are emptied and the load number raised before the new request. With load 0 still
    // on its way, its reply no longer matches 1 and adds nothing.
    m_usable.clear();
    m_unusable.clear();
    ++m_nCouponLoad;
    showDue(0);
    requestCoupons();
}

// A paid order replaces this scene, so going back does not lead to a finished settlement. Another
// status, or a success page that cannot be made, just closes it.
void vqBookMallSettlementScene::leaveAfterPayment(float) {
    CCScene* paid = m_nStatus == kPaid ? vqBookMallPaySuccessScene::scene(m_books) : nullptr;
    if (paid)
        CCDirector::sharedDirector()->replaceScene(paid);
    else
        CCDirector::sharedDirector()->popScene();
}

// The newline keeps the parts apart: address 3 with coupon 112 and address 31 with coupon 12 would
// otherwise give the same key. The pairs and the bargain id are left out because this scene sets
// them once, in scene().
std::string vqBookMallSettlementScene::submissionKey() const {
    return m_address.addressid + "\n" + std::to_string(m_nChosenCoupon);
}

void vqBookMallSettlementScene::onSubmitTapped() {
    if (!m_bCanSubmit) {
        notice(m_price.AreaMsg);
        return;
    }
    if (m_bSubmitting)
        return;
    // The order made by the last submission is paid again while nothing it was made of changed.
    if (!m_orderNo.empty() && m_orderKey == submissionKey()) {
        pay();
        return;
    }
    std::vector<int> records;
    // The records come from the usable list as it is now, so a coupon missing from it is not sent.
    if (const vqBookMallCouponInfo* chosen = m_nBargainId != 0 ? nullptr : vqBookMallFindCoupon(m_usable, m_nChosenCoupon))
        records = chosen->userCouponIds;
    vqJson body;
    vqBookMallSubmitBody(&body, m_items, records);
    // The parameter carries a number in a pointer; null reads as 0, which selects the plain form.
    const int sharer = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(vqBookMallTabHost::kShareUserParam)));
    // Takes the call's result, so a request that was not started does not block the next tap.
    m_bSubmitting = vqBookMallRequests::PostJson(vqBookMallSubmitPath(m_address.addressid, m_nBargainId, sharer),
                                                 &body, this,
                                                 httpresponse_selector(vqBookMallSettlementScene::onSubmitReply));
}

void vqBookMallSettlementScene::onSubmitReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the checks below, so a failed reply still lets the user try again.
    m_bSubmitting = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    // Here "data" is the order number itself, not an object as in the other replies.
    const std::string orderNo = reply->getString("data", "");
    if (!vqBookMallIsOrderNumber(orderNo)) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_bookmall_get_order_erro"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    m_orderNo = orderNo;
    m_orderKey = submissionKey();
    pay();
}

// The status is reset first, so a value left by an earlier attempt cannot end the settlement. The
// payment scene gets a pointer to it, which holds because pushScene keeps this scene on the stack
// below.
void vqBookMallSettlementScene::pay() {
    m_nStatus = 0;
    if (CCScene* payment = vqCreatePaymentScene(m_orderNo.c_str(), &m_nStatus, 0, false))
        CCDirector::sharedDirector()->pushScene(payment);
}
