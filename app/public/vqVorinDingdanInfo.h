#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class vqJson;

// One product line of an order.
struct vqOrderProduct {
    int count = 0;
    int price = 0;
    std::string image;
    std::string name;
    std::string remark;
    int productId = 0;
};

// One payment stage of an order.
struct vqOrderStage {
    int stage = 0;
    int money = 0;
    int coins = 0;
    int subState = 0;
};

// A stored-value card the user may pay the order with.
struct vqStoredValueCard {
    std::string cardId;
    int appId = 0;
    int orderAppId = 0;
    int subId = 0;
    int userId = 0;
    int status = 0;
    int amount = 0;
    int inAmount = 0;
    int outAmount = 0;
    int64_t begin = 0;
    int64_t end = 0;
};
// The card record under the name the payment knows it by.
using vqVorinCardInfo = vqStoredValueCard;

// The order the payment screen shows: what is bought, what was paid in which currency, delivery, the
// payment stages and the stored-value cards that can pay it. A record holds one order only.
class vqVorinDingdanInfo : public cocos2d::CCObject {
public:
    // now: seconds, to tell cards that have ended.
    explicit vqVorinDingdanInfo(std::function<int64_t()> now);

    // The order of the reply's "v"."v1"; false (nothing read) without one or for another order.
    bool ParseJson(vqJson* reply);
    // The cards of the reply's "data" that can still pay. Always true.
    bool ParseCards(vqJson* reply);

    std::string m_strOrderNo;
    std::string m_strProductSummary;
    std::string m_strDescription;
    std::string m_strPayee;
    bool m_bCoinsAllowed = true;
    bool m_bCardAllowed = true;
    int m_nAppId = 0;
    int m_nSubId = 0;
    int m_nTradeTotal = 0;
    int m_nCurrentTotal = 0;
    int m_nPaidMoney = 0;
    int m_nPaidCoins = 0;
    int m_nPaidGold = 0;
    int m_nPayType = 0;
    std::string m_strImage;
    std::string m_strAddress;
    std::string m_strPostNo;
    std::string m_strPostCompany;
    int64_t m_nCreated = 0;
    int64_t m_nDealt = 0;
    int64_t m_nDelivered = 0;
    int64_t m_nCompleted = 0;
    int m_nOrderState = 0;
    std::vector<vqOrderProduct> m_products;
    std::vector<vqOrderStage> m_stages;
    std::vector<vqStoredValueCard> m_cards;

private:
    std::function<int64_t()> m_now;
};
