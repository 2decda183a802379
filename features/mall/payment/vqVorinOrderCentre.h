#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqJson;
class vqHttpResponse;

// The order centre's remote calls and the pay-password and card calls of the points payment. Every
// request goes through the API server's client; a sender is false when nothing could be queued.
namespace vqVorinOrderCentre {

inline constexpr const char* kPath = "/ordercenter/orderclient.ashx";

// The values the client shares with the order centre, from section "setting" of the share settings:
// "PayVexSalt" (7 printable characters) and "PayKeyMask" (8 bytes as 16 hexadecimal digits).
struct vqSecrets {
    std::string salt;
    std::string mask;
    ~vqSecrets();
};
// False, with the reason logged once (never the value), when either is missing or malformed.
bool LoadSecrets(vqSecrets* out);

bool GetOrder(CVQHttpClient* client, const std::string& orderNo, cocos2d::CCObject* target,
              SEL_HttpResponse callback);
bool GetAppInfo(CVQHttpClient* client, int appId, cocos2d::CCObject* target, SEL_HttpResponse callback);
bool GetPay(CVQHttpClient* client, const std::string& orderNo, int wayBits, cocos2d::CCObject* target,
            SEL_HttpResponse callback);
struct vqPayVexFields {
    uint32_t userId = 0;
    std::string tradeNo;
    uint32_t coins = 0;
    uint32_t appId = 0;
    uint32_t subId = 0;
    std::string cards = "[]";
};
bool PayVex2(CVQHttpClient* client, const vqPayVexFields& fields, const std::string& salt,
             cocos2d::CCObject* target, SEL_HttpResponse callback);

// The pay password goes as a hidden form POST, never in the address.
bool ReadPayCode(CVQHttpClient* client, int appId, const std::string& password, cocos2d::CCObject* target,
                 SEL_HttpResponse callback);
bool InitPayCode(CVQHttpClient* client, cocos2d::CCObject* target, SEL_HttpResponse callback);
bool GetCards(CVQHttpClient* client, int appId, cocos2d::CCObject* target, SEL_HttpResponse callback);

// The whole reply of a remote call when the status is 200, the body JSON and "c" the integer 200; else null
// and msg (when given) holds the reply's "msg".
vqJson* ReadCall(int status, vqHttpResponse* response, std::string* msg = nullptr);
// A plain call's reply with "result" 0 (or, without one, "code" 0); null otherwise.
vqJson* ReadAccepted(int status, vqHttpResponse* response);
// The gateway signing key of a "getappinfo" reply: "v3" exactly 8 bytes, XOR the mask, deciphers "v2".
bool ReadGatewayKey(vqJson* reply, const std::string& mask, std::string* key);
// The trade of a "getpay" reply.
bool ReadTrade(vqJson* reply, std::string* tradeNo, int* paidCoins, int* paidMoney);

}  // namespace vqVorinOrderCentre
