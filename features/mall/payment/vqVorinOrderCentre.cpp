/*
 * Builds the order centre's requests and turns their replies into checked values. LoadSecrets()
 * comes first: its salt signs PayVex2(), and its mask lets ReadGatewayKey() recover the signing
 * key from a "getappinfo" reply. Replies of remote calls pass through ReadCall(), which tests the
 * transport and the centre's own code, before ReadGatewayKey() or ReadTrade() picks out fields;
 * plain calls have ReadAccepted() instead. The functions share no state, so the caller carries
 * secrets and replies from one step to the next.
 */
#include "features/mall/payment/vqVorinOrderCentre.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqDes.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/mall/payment/vqVorinPayRules.h"

#include <cctype>
#include <cstring>

namespace vqVorinOrderCentre {
namespace {

// LoadSecrets() refuses a salt of any other length.
constexpr size_t kSaltLength = 7;
// Length in bytes of the mask, of the seed in the reply and of the DES key made from the two.
constexpr size_t kKeyLength = 8;
// A key of 8 bytes never enciphers to more than this.
constexpr size_t kMaxEncipheredKey = 4096;
// Compared with "c" inside the JSON body; the HTTP status is tested separately, and both must be
// 200.
constexpr int kCallDone = 200;

// Missing settings and a missing key both give an empty string, which the length checks of
// LoadSecrets() then refuse.
std::string settingText(const char* key) {
    vqJson* settings = vqApp::GetShareSettings();
    return settings ? settings->getChildString("setting", key, "") : "";
}

// Takes exactly 16 digits in either case: "0F" gives 0 * 16 + 15 = 15, "a0" gives 10 * 16 + 0 =
// 160. Bytes read before a bad digit stay in out, so the caller wipes it on failure.
bool hexToBytes(const std::string& hex, std::string* out) {
    if (hex.size() != kKeyLength * 2)
        return false;
    out->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

// A null client is reported as nothing sent, so the senders built on this need no check of their
// own.
bool call(CVQHttpClient* client, const char* method, vqJson* params, cocos2d::CCObject* target,
          SEL_HttpResponse callback) {
    return client && client->CallRpc(kPath, method, params, target, callback, nullptr);
}

}  // namespace

// Overwrites both values before their memory is given back, on whichever path the caller leaves.
vqSecrets::~vqSecrets() {
    vqVorinPay::Wipe(&salt);
    vqVorinPay::Wipe(&mask);
}

bool LoadSecrets(vqSecrets* out) {
    out->salt = settingText("PayVexSalt");
    bool printable = out->salt.size() == kSaltLength;
    // The cast matters: std::isprint is undefined for a negative char, which a byte above 127 can
    // be.
    for (char c : out->salt)
        printable = printable && std::isprint(static_cast<unsigned char>(c));
    if (!printable) {
        vqVorinPay::Wipe(&out->salt);
        cocos2d::CCLog("vqVorinOrderCentre: the pay signing salt of the settings is missing or not 7 printable characters");
        return false;
    }
    std::string hex = settingText("PayKeyMask");
    const bool parsed = hexToBytes(hex, &out->mask);
    // The hexadecimal text is a second copy of the mask, so it is wiped whether or not it parsed.
    vqVorinPay::Wipe(&hex);
    if (!parsed) {
        vqVorinPay::Wipe(&out->mask);
        cocos2d::CCLog("vqVorinOrderCentre: the pay key mask of the settings is missing or not 8 bytes in hexadecimal");
        return false;
    }
    return true;
}

// Parameters of the remote calls are named by position, "v1", "v2" and so on, so their numbering
// is part of the protocol.
bool GetOrder(CVQHttpClient* client, const std::string& orderNo, cocos2d::CCObject* target,
              SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", orderNo);
    return call(client, "GetOrder", &params, target, callback);
}

bool GetAppInfo(CVQHttpClient* client, int appId, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setInt("v1", appId);
    return call(client, "getappinfo", &params, target, callback);
}

bool GetPay(CVQHttpClient* client, const std::string& orderNo, int wayBits, cocos2d::CCObject* target,
            SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", orderNo);
    params.setInt("v2", wayBits);
    return call(client, "getpay", &params, target, callback);
}

// The signature in "v6" covers the values sent beside it. "v7" must be the very text that was
// signed: writing the card JSON anew with other spacing or order would no longer match.
bool PayVex2(CVQHttpClient* client, const vqPayVexFields& fields, const std::string& salt,
             cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setInt64("v1", fields.userId);
    params.setStdString("v2", fields.tradeNo);
    params.setInt64("v3", fields.coins);
    params.setInt64("v4", fields.appId);
    params.setInt64("v5", fields.subId);
    params.setStdString("v6", vqVorinPay::PayVexSign(fields.userId, fields.tradeNo, fields.appId, fields.subId,
                                                     fields.coins, fields.cards, salt));
    params.setStdString("v7", fields.cards);
    return call(client, "Pay_Vex2", &params, target, callback);
}

bool ReadPayCode(CVQHttpClient* client, int appId, const std::string& password, cocos2d::CCObject* target,
                 SEL_HttpResponse callback) {
    vqHttpParams form;
    form.addInt("app_id", appId);
    form.add("pwd", password.c_str());
    return vqCodeRequests::PostForm(client, "/rest/pay/readpaycode.ashx", &form, target, callback);
}

bool InitPayCode(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqHttpParams form;
    return client && client->PostForm("/rest/pay/initpaycode.ashx", target, callback, nullptr, true, &form);
}

bool GetCards(CVQHttpClient* client, int appId, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqHttpParams form;
    form.addInt("app_id", appId);
    form.addInt("type", 1);
    return client && client->PostForm("/rest/asset/coupon/current", target, callback, nullptr, true, &form);
}

// msg is written only when a JSON reply arrived and was refused. After a transport failure it
// keeps what it held, so a caller should start with an empty string. A missing "c" reads as -1 and
// is refused.
vqJson* ReadCall(int status, vqHttpResponse* response, std::string* msg) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply)
        return nullptr;
    if (reply->getInt("c", -1) != kCallDone) {
        if (msg)
            *msg = reply->getString("msg", "");
        return nullptr;
    }
    return reply;
}

vqJson* ReadAccepted(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply)
        return nullptr;
    // When "result" is present it alone decides: {"result":1,"code":0} is refused, {"code":0} is
    // accepted. With neither, -1 refuses the reply.
    const int result = reply->findNode("result", false) ? reply->getInt("result", -1) : reply->getInt("code", -1);
    return result == 0 ? reply : nullptr;
}

// Every length is checked before a byte is used, so the loop below stays inside both 8-byte
// inputs. A missing "v" leaves both texts empty and fails the same check.
bool ReadGatewayKey(vqJson* reply, const std::string& mask, std::string* key) {
    vqJson* values = reply ? reply->getObject("v", false) : nullptr;
    const char* seed = values ? values->getString("v3", "") : "";
    const char* enciphered = values ? values->getString("v2", "") : "";
    if (std::strlen(seed) != kKeyLength || mask.size() != kKeyLength || !*enciphered ||
        std::strlen(enciphered) > kMaxEncipheredKey)
        return false;
    char desKey[kKeyLength];
    // Byte by byte: a seed byte 0x31 with a mask byte 0x0f gives 0x3e.
    for (size_t i = 0; i < kKeyLength; ++i)
        desKey[i] = static_cast<char>(seed[i] ^ mask[i]);
    // The key may hold zero bytes: its length is always given.
    vq_des_decrypt_base64(*key, desKey, static_cast<int>(kKeyLength), enciphered);
    std::memset(desKey, 0, sizeof desKey);
    // An empty result means the deciphering gave nothing usable.
    return !key->empty();
}

// Without a trade number the outputs stay untouched. With one the reply counts as read, and an
// unusable amount becomes 0 instead of failing the call.
bool ReadTrade(vqJson* reply, std::string* tradeNo, int* paidCoins, int* paidMoney) {
    vqJson* values = reply ? reply->getObject("v", false) : nullptr;
    const char* trade = values ? values->getString("v1", "") : "";
    if (!*trade)
        return false;
    *tradeNo = trade;
    *paidCoins = vqVorinPay::ServerAmount(values->getInt64("v2", 0));
    // The money may arrive as a whole number or as a fraction, so the node's kind selects the
    // member to read. The range is tested before the cast, since converting an out-of-range double
    // to int is undefined; 12.9 becomes 12, and a negative or other kind of value gives 0.
    const vqJsonNode* money = values->findNode("v3", false);
    double value = 0;
    if (money && (money->kind == vqJsonNode::kFloat || money->kind == vqJsonNode::kDouble))
        value = money->value.d;
    else if (money && (money->kind == vqJsonNode::kInt || money->kind == vqJsonNode::kInt64))
        value = static_cast<double>(money->value.i64);
    *paidMoney = value >= 0 && value <= 2147483647.0 ? static_cast<int>(value) : 0;
    return true;
}

}  // namespace vqVorinOrderCentre
