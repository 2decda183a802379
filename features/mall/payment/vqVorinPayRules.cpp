/*
 * Holds the arithmetic, signing and reply rules of the points payment as functions without state.
 * SortCards() fixes the order in which cards are spent, CardTotal() feeds ComputeAmounts(), and
 * its results go to WayBits() for the ways of paying and to AllocateCards() for the share of each
 * card. What is left to pay in money goes through MoneyWayOf() into GatewayBody(), while
 * PayVexSign() signs the coin and card part. Amounts are whole numbers, widened to 64 bits
 * wherever a sum or difference could overflow an int.
 */
#include "features/mall/payment/vqVorinPayRules.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vqVorinPay {
namespace {

constexpr int kCoinBit = 1;
constexpr int kCardBit = 32;
constexpr int kAlipayBit = 2;
constexpr int kWeChatBit = 4;
constexpr int kQrBit = 8;
constexpr int kWebBit = 16;
constexpr const char* kGatewayPath = "/PayGateWay/OrderPay/pay";

bool startsWith(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return text.size() >= length && std::equal(prefix, prefix + length, text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// Out-of-range amounts become 0, not the nearest limit: -5 and 3000000000 both give 0, so a bad
// value can never add to a payment.
int ServerAmount(int64_t value) {
    return value >= 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

// Cards of the order's own app come first, then the earlier end, then the smaller amount, then
// those with a positive outAmount. The sort is stable, so full ties keep their incoming order.
void SortCards(std::vector<vqVorinCardInfo>* cards, int orderAppId) {
    std::stable_sort(cards->begin(), cards->end(), [orderAppId](const vqVorinCardInfo& a, const vqVorinCardInfo& b) {
        const bool ownA = a.appId == orderAppId;
        const bool ownB = b.appId == orderAppId;
        if (ownA != ownB)
            return ownA;
        if (a.end != b.end)
            return a.end < b.end;
        if (a.amount != b.amount)
            return a.amount < b.amount;
        return a.outAmount > 0 && b.outAmount <= 0;
    });
}

// The sum is 64-bit because two cards near the int limit already exceed it.
int64_t CardTotal(const std::vector<vqVorinCardInfo>& cards) {
    int64_t total = 0;
    for (const vqVorinCardInfo& card : cards)
        total += ServerAmount(card.amount);
    return total;
}

// Cards are used before coins, and coins cover only what the cards leave. For 1000 due, cards
// worth 300 and 500 coins: cardAmount is 300, the need is 700, all 500 coins go, and the remainder
// is 200. A negative summary, total or balance counts as 0.
vqAmounts ComputeAmounts(int currentSummary, bool cardsOn, int64_t cardTotal, bool coinsOn, int coinBalance) {
    vqAmounts amounts;
    const int64_t due = std::max(0, currentSummary);
    if (cardsOn)
        amounts.cardAmount = static_cast<int>(std::min<int64_t>(due, std::max<int64_t>(0, cardTotal)));
    if (coinsOn) {
        const int64_t need = std::max<int64_t>(0, static_cast<int64_t>(currentSummary) - amounts.cardAmount);
        amounts.coinsToSpend = static_cast<int>(std::min<int64_t>(std::max(0, coinBalance), need));
        // One coin pays one unit of the order's amount.
        amounts.coinMoney = amounts.coinsToSpend;
    }
    amounts.remainder = static_cast<int>(std::max<int64_t>(
        0, static_cast<int64_t>(currentSummary) - amounts.coinMoney - amounts.cardAmount));
    return amounts;
}

// The money way counts only while something remains to be paid. Trade type 12 with a remainder of
// 200 and coins gives 12 | 1 = 13; with nothing remaining, coins and cards give 1 | 32 = 33.
int WayBits(int tradeType, int remainder, bool coinsUsed, bool cardsUsed) {
    int bits = remainder <= 0 ? 0 : tradeType;
    if (coinsUsed)
        bits |= kCoinBit;
    if (cardsUsed)
        bits |= kCardBit;
    return bits;
}

// Cards are drawn on in list order, so sort them first. For 500 from cards of 300 and 400, the
// entries are 300 and 200. If the cards cannot cover the amount, the result is false and json is
// left as it was.
bool AllocateCards(const std::vector<vqVorinCardInfo>& cards, int cardAmount, std::string* json) {
    vqJson list;
    int64_t left = std::max(0, cardAmount);
    for (const vqVorinCardInfo& card : cards) {
        if (left <= 0)
            break;
        const int64_t taken = std::min<int64_t>(ServerAmount(card.amount), left);
        // A card without a usable amount gets no entry.
        if (taken <= 0)
            continue;
        auto* entry = new vqJson();
        entry->setStdString("cardid", card.cardId);
        entry->setInt64("cardvalue", taken);
        list.appendObjectToArray("list", entry, true);
        left -= taken;
    }
    if (left > 0)
        return false;
    std::string text;
    list.toString(&text);
    // The writer gives {"list":[...]}; the order centre takes the bare array.
    const size_t open = text.find('[');
    // The last bracket is sought from the end, so a "]" inside a card id cannot cut the array
    // short. With no entries there may be no brackets at all, and "[]" stands in.
    const size_t close = text.rfind(']');
    *json = open == std::string::npos || close == std::string::npos ? "[]" : text.substr(open, close - open + 1);
    return true;
}

// Coin and card bits are dropped first, since only the money part goes to the gateway: 13 becomes
// 12, which is WeChat with the QR flag, so type is 4 and qr is true.
vqMoneyWay MoneyWayOf(int tradeType) {
    vqMoneyWay way;
    const int bits = tradeType & ~(kCoinBit | kCardBit);
    way.type = bits;
    switch (bits) {
        case kAlipayBit:
        case kWeChatBit:
            break;
        case kAlipayBit | kQrBit:
            way.type = kAlipayBit;
            way.qr = true;
            break;
        case kWeChatBit | kQrBit:
            way.type = kWeChatBit;
            way.qr = true;
            break;
        case kAlipayBit | kWebBit:
            way.type = kAlipayBit;
            way.web = true;
            break;
        default:
            break;
    }
    return way;
}

// A host without a scheme is taken as https. Port 80 then becomes 443, and a scheme's default port
// is left out of the URL: https with 80 shows none, http with 8080 shows ":8080". A port of 0 or
// less is left out as well.
std::string GatewayUrl(const vqHostPort& server) {
    std::string host = server.host;
    bool secure = true;
    if (startsWith(host, "http://")) {
        host.erase(0, 7);
        secure = false;
    } else if (startsWith(host, "https://")) {
        host.erase(0, 8);
    }
    // The path begins with a slash, so trailing ones on the host would double it.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    int port = server.port;
    if (secure && port == 80)
        port = 443;
    std::string url = (secure ? "https://" : "http://") + host;
    if (port > 0 && port != (secure ? 443 : 80))
        url += ":" + std::to_string(port);
    return url + kGatewayPath;
}

// The signature covers the same values as the body, joined by "_" in a fixed order with the key in
// front. A change to a field's value or format must be made in both places.
std::string GatewayBody(const std::string& key, int clientType, int appId, const vqMoneyWay& way,
                        const std::string& tradeNo, int64_t timeStamp) {
    // The gateway numbers the ways differently from the trade bits: WeChat (4) becomes 1, and
    // Alipay (2) stays 2. For the mode, web wins over QR, so WeChat by QR code gives type 1 and
    // mode 2.
    const int payType = (way.type & kWeChatBit) ? 1 : (way.type & kAlipayBit);
    const int payMode = way.web ? 4 : way.qr ? 2 : 1;
    std::string signing = key + "_" + std::to_string(clientType) + "_" + std::to_string(appId) + "_" +
                          std::to_string(payType) + "_" + std::to_string(payMode) + "_" + tradeNo + "_" +
                          std::to_string(static_cast<unsigned long long>(timeStamp));
    // Room for the 40 hexadecimal digits of SHA-1 and the terminator, which lowercasing leaves
    // unchanged.
    char sign[41];
    vq_sha1_hex(signing.data(), static_cast<int>(signing.size()), sign);
    // The joined text contains the key, so it is wiped as soon as the digest exists.
    Wipe(&signing);
    for (char& c : sign)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    vqJson body;
    body.setInt("ClientType", clientType);
    body.setInt("AppId", appId);
    body.setInt("PayType", payType);
    body.setInt("PayMode", payMode);
    body.setStdString("PayNo", tradeNo);
    body.setInt64("TimeStamp", timeStamp);
    body.setString("Sign", sign);
    std::string text;
    body.toString(&text);
    return text;
}

std::string PayVexSign(uint32_t userId, const std::string& tradeNo, uint32_t appId, uint32_t subId,
                       uint32_t coins, const std::string& cards, const std::string& salt) {
    // The trade number goes in twice, around the app id, and the salt goes last; the order is part
    // of the signature.
    std::string signing = std::to_string(userId) + "_" + tradeNo + "_" + std::to_string(appId) + "_" + tradeNo +
                          "_" + std::to_string(subId) + "_" + std::to_string(coins) + "_" + cards + "_" + salt;
    char sign[33];
    vq_md5_hex(signing.data(), static_cast<int>(signing.size()), sign);
    Wipe(&signing);
    for (char& c : sign)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sign;
}

bool IsPaidState(int orderState) {
    return orderState == 2 || orderState == 6 || orderState == 7;
}

// States not listed, such as 0 or 5, read as an order not yet complete, not as a failed one.
vqOutcome OutcomeOfState(int orderState) {
    if (IsPaidState(orderState))
        return {"@vorin_successed", 0, true};
    if (orderState == 3)
        return {"@vorin_payorder_fail", 3, false};
    if (orderState == 4)
        return {"@vorin_failed_cancel", 2, true};
    return {"@vorin_order_nocomplete", 4, false};
}

// Finds the key in any case, then the number after the next brace, with or without quotes:
// "resultStatus={6001}" gives -2. 4000, 6002 and text without a readable number give -1; every
// other number gives 0.
int ParseResultStatus(const char* text) {
    static const char kKey[] = "resultstatus";
    if (!text)
        return -1;
    const size_t length = std::strlen(text);
    const char* found = nullptr;
    // The bound adds to i because subtracting from an unsigned length would wrap for a text
    // shorter than the key.
    for (size_t i = 0; i + sizeof(kKey) - 1 <= length && !found; ++i) {
        size_t k = 0;
        while (k < sizeof(kKey) - 1 && std::tolower(static_cast<unsigned char>(text[i + k])) == kKey[k])
            ++k;
        if (k == sizeof(kKey) - 1)
            found = text + i;
    }
    const char* brace = found ? std::strchr(found, '{') : nullptr;
    if (!brace)
        return -1;
    const char* digits = brace + 1;
    while (*digits == ' ' || *digits == '"')
        ++digits;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return -1;
    long value = 0;
    // Nine digits at most keep the value within a 32-bit long.
    for (int n = 0; std::isdigit(static_cast<unsigned char>(*digits)) && n < 9; ++n, ++digits)
        value = value * 10 + (*digits - '0');
    if (value == 4000 || value == 6002)
        return -1;
    if (value == 6001)
        return -2;
    return 0;
}

// Only the last four characters count, in any case, so a link with a query after ".png" is not a
// picture. The size test keeps the substr() start from wrapping below zero.
bool IsPictureLink(const std::string& link) {
    if (link.size() < 4)
        return false;
    std::string tail = link.substr(link.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

void Wipe(std::string* secret) {
    // clear() alone would leave the characters in the buffer, and a plain memset may be optimised
    // away; OPENSSL_cleanse is not.
    if (!secret->empty())
        OPENSSL_cleanse(secret->data(), secret->size());
    secret->clear();
}

}  // namespace vqVorinPay
