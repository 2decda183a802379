#pragma once

#include "app/public/vqVorinDingdanInfo.h"

#include <cstdint>
#include <string>
#include <vector>

struct vqHostPort;

// The money rules of the points payment, apart from the screen: amounts in whole cents, the card order and
// allocation, the way bits, the gateway address and signatures, and what a final order state means.
namespace vqVorinPay {

// A server amount, balance or card value: outside 0..2^31-1 it counts as 0.
int ServerAmount(int64_t value);

// The order's app's cards first, then the sooner end, the smaller amount, one already used.
void SortCards(std::vector<vqVorinCardInfo>* cards, int orderAppId);
int64_t CardTotal(const std::vector<vqVorinCardInfo>& cards);

// What the switches take of the amount due.
struct vqAmounts {
    int cardAmount = 0;
    int coinsToSpend = 0;
    int coinMoney = 0;
    // What is left for money.
    int remainder = 0;
};
vqAmounts ComputeAmounts(int currentSummary, bool cardsOn, int64_t cardTotal, bool coinsOn, int coinBalance);

// The way bits "getpay" is asked with: the money way, 0 when nothing is left for it, plus 1 for coins and
// 32 for cards.
int WayBits(int tradeType, int remainder, bool coinsUsed, bool cardsUsed);

// The cards taken for the card amount as [{"cardid","cardvalue"}]; false when they cannot cover it.
bool AllocateCards(const std::vector<vqVorinCardInfo>& cards, int cardAmount, std::string* json);

// The money way of the way bits: the gateway's type (2 Alipay, 4 WeChat) and whether by QR or web page.
struct vqMoneyWay {
    int type = 0;
    bool qr = false;
    bool web = false;
};
vqMoneyWay MoneyWayOf(int tradeType);

// "<scheme>://host[:port]/PayGateWay/OrderPay/pay" of the pay server entry: https unless the entry names
// "http://"; a default port is left out.
std::string GatewayUrl(const vqHostPort& server);

// The gateway request's JSON text with its "Sign".
std::string GatewayBody(const std::string& key, int clientType, int appId, const vqMoneyWay& way,
                        const std::string& tradeNo, int64_t timeStamp);

// The "v6" of "Pay_Vex2": the lower-case MD5 of the signed fields and the salt.
std::string PayVexSign(uint32_t userId, const std::string& tradeNo, uint32_t appId, uint32_t subId,
                       uint32_t coins, const std::string& cards, const std::string& salt);

// What a final order state tells the user.
struct vqOutcome {
    const char* key;
    int resultCode;
    bool successIcon;
};
vqOutcome OutcomeOfState(int orderState);
bool IsPaidState(int orderState);

// The kind-30 result text: 0 paid, -2 cancelled, -1 failed.
int ParseResultStatus(const char* text);

// A "qrc" link that names a picture (".png", any case).
bool IsPictureLink(const std::string& link);

// Overwrites a secret before its memory goes back.
void Wipe(std::string* secret);

}  // namespace vqVorinPay
