#include "app/public/vqVorinDingdanInfo.h"

#include "app/public/vqObjectElements.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <cstdint>

namespace {

int64_t timeOf(vqJson* json, const char* key) {
    const char* text = json->getString(key, "");
    return *text ? vq_parse_date_time(text) : 0;
}

// Amounts may come as decimals; the order keeps whole units. A value outside 0..2^31-1 is no amount and
// counts as 0.
int wholeNumber(vqJson* json, const char* key) {
    const vqJsonNode* node = json->findNode(key, false);
    if (!node)
        return 0;
    if (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
        return node->value.i64 >= 0 && node->value.i64 <= INT32_MAX ? static_cast<int>(node->value.i64) : 0;
    if (node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble)
        return node->value.d >= 0 && node->value.d <= INT32_MAX ? static_cast<int>(node->value.d) : 0;
    return 0;
}

}  // namespace

vqVorinDingdanInfo::vqVorinDingdanInfo(std::function<int64_t()> now) : m_now(std::move(now)) {}

bool vqVorinDingdanInfo::ParseJson(vqJson* reply) {
    vqJson* order = reply ? reply->getObjectPath("v", "v1", false) : nullptr;
    if (!order)
        return false;
    const std::string orderNo = order->getString("master_no", "");
    if (!m_strOrderNo.empty() && orderNo != m_strOrderNo)
        return false;
    m_strOrderNo = orderNo;
    m_strDescription = order->getString("describle", "");
    m_strPayee = order->getString("payee", "");
    m_bCoinsAllowed = order->getInt("allow_vex_coin", 0) != 0;
    m_bCardAllowed = order->getInt("allow_StoredvalueCard", 0) != 0;
    m_nAppId = order->getInt("app_id", 0);
    m_nSubId = order->getInt("sub_id", 0);
    m_nTradeTotal = wholeNumber(order, "trade_summary");
    m_nCurrentTotal = wholeNumber(order, "current_summary");
    m_nPaidMoney = wholeNumber(order, "paid_RMB");
    m_nPaidCoins = order->getInt("paid_Vex", 0);
    m_nPaidGold = order->getInt("paid_gold", 0);
    m_nPayType = order->getInt("ptype", 0);
    m_strImage = order->getString("img", "");
    m_strAddress = order->getString("address", "");
    m_strPostNo = order->getString("post_no", "");
    m_strPostCompany = order->getString("post_company", "");
    m_nCreated = timeOf(order, "create_time");
    m_nDealt = timeOf(order, "deal_time");
    m_nDelivered = timeOf(order, "delivery_time");
    m_nCompleted = timeOf(order, "complete_time");
    m_nOrderState = order->getInt("order_state", 0);
    for (vqJson* line : ObjectElementsOf(order, "simple_product"))
        m_products.push_back({line->getInt("num", 0), line->getInt("p_price", 0), line->getString("p_img", ""),
                              line->getString("name", ""), line->getString("remark", ""), line->getInt("pid", 0)});
    m_strProductSummary.clear();
    if (!m_products.empty()) {
        m_strProductSummary = m_products.front().name;
        if (m_products.size() > 1)
            m_strProductSummary += "...";
    }
    if (m_strDescription.empty())
        m_strDescription = m_strProductSummary;
    for (vqJson* stage : ObjectElementsOf(order, "orderstage"))
        m_stages.push_back({stage->getInt("stage", 0), stage->getInt("rmb", 0), stage->getInt("vex", 0),
                            stage->getInt("subState", 0)});
    return true;
}

bool vqVorinDingdanInfo::ParseCards(vqJson* reply) {
    const int64_t now = m_now();
    for (vqJson* entry : ObjectElementsOf(reply, "data")) {
        vqStoredValueCard card;
        card.cardId = entry->getString("c_id", "");
        card.appId = entry->getInt("app_id", 0);
        card.orderAppId = m_nAppId;
        card.subId = entry->getInt("sub_id", 0);
        card.userId = entry->getInt("user_id", 0);
        card.status = entry->getInt("status", 0);
        card.amount = wholeNumber(entry, "amount");
        card.inAmount = wholeNumber(entry, "in_amount");
        card.outAmount = wholeNumber(entry, "out_amount");
        card.begin = entry->getInt64("begin_time", 0);
        card.end = entry->getInt64("end_time", 0);
        if (card.end >= now && card.amount >= 1 && card.status != 1)
            m_cards.push_back(card);
    }
    return true;
}
