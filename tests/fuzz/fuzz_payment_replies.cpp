// Order-centre, card, gateway and app-payment replies come from servers and the platform: any body may
// reach the order record, the card list, the key reader and the result parser. None may crash; the cards
// come out in their order and an allocation never takes more or less than it was asked for.
#include "app/public/vqVorinDingdanInfo.h"
#include "base/vqJson.h"
#include "features/mall/payment/vqVorinOrderCentre.h"
#include "features/mall/payment/vqVorinPayRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkCards(vqVorinDingdanInfo& order) {
    vqVorinPay::SortCards(&order.m_cards, order.m_nAppId);
    for (size_t i = 1; i < order.m_cards.size(); ++i) {
        const vqVorinCardInfo& a = order.m_cards[i - 1];
        const vqVorinCardInfo& b = order.m_cards[i];
        const bool ownA = a.appId == order.m_nAppId;
        const bool ownB = b.appId == order.m_nAppId;
        if (!ownA && ownB)
            std::abort();
        if (ownA == ownB && a.end > b.end)
            std::abort();
    }
    const int64_t total = vqVorinPay::CardTotal(order.m_cards);
    const int wanted = static_cast<int>(total % 100000);
    std::string allocation;
    if (!vqVorinPay::AllocateCards(order.m_cards, wanted, &allocation))
        return;
    vqJson list;
    const std::string wrapped = "{\"l\":" + allocation + "}";
    if (!list.parse(wrapped.c_str()))
        std::abort();
    int64_t taken = 0;
    if (std::vector<vqJsonNode*>* entries = list.getArray("l"))
        for (vqJsonNode* entry : *entries)
            taken += entry->value.object->getInt64("cardvalue", 0);
    if (taken != wanted)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqVorinPay::ParseResultStatus(text.c_str());
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    for (const char* number : {"", "ORD-1"}) {
        vqVorinDingdanInfo order([] { return int64_t{1700000000}; });
        order.m_strOrderNo = number;
        if (order.ParseJson(&reply) && *number && order.m_strOrderNo != number)
            std::abort();
        if (order.m_nCurrentTotal < 0 || order.m_nTradeTotal < 0)
            std::abort();
        order.ParseCards(&reply);
        checkCards(order);
    }
    std::string key;
    vqVorinOrderCentre::ReadGatewayKey(&reply, std::string("\x5a\x00\x7e\x19\xa2\xb4\xc6\xd8", 8), &key);
    std::string trade;
    int coins = 0;
    int money = 0;
    if (vqVorinOrderCentre::ReadTrade(&reply, &trade, &coins, &money) && (coins < 0 || money < 0))
        std::abort();
    if (vqJson* gateway = reply.getObject("data", false))
        vqVorinPay::IsPictureLink(gateway->getString("qrc", ""));
    return 0;
}
