/*
 * Packs arguments under positional keys ("v1", "v2" and so on) into a JSON object and queues it as
 * an RPC on the API client, apart from the logistics query, which goes out as a GET. A sender's
 * result tells just whether the request was queued; the outcome reaches the target's callback
 * later. That callback hands its response to ReadReply, which decides whether the "v" object may
 * be used.
 */
#include "features/bookmall/orders/vqBookMallOrderCalls.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqHttpResponse.h"
#include "features/bookmall/requests/vqBookMallRequests.h"

namespace vqBookMallOrderCalls {
namespace {

constexpr int kBookMallApp = 1165;
constexpr int kCancel = 1;
constexpr int kReceived = 9;
constexpr int kGood = 200;

// With nobody signed in this gives 0, and the request still goes out carrying that id.
int UserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::string LocalTime(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_date_time(text, &time, true);
    return text;
}

// Without an API client this returns false and the callback is not called, so callers must show a
// waiting box only after a true result.
bool Call(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
          void* userData = nullptr) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && client->CallRpc(kPath, method, params, target, callback, userData, 0, -1);
}

}  // namespace

bool GetOrderList(int page, int state, int64_t now, cocos2d::CCObject* target, SEL_HttpResponse callback,
                  void* userData) {
    vqJson params;
    params.setInt("v1", UserId());
    params.setInt("v2", kBookMallApp);
    params.setInt("v3", page < 1 ? 1 : page);
    params.setInt("v4", kPageSize);
    params.setInt("v5", 1);
    params.setInt("v6", state);
    params.setStdString("v7", LocalTime(0));
    params.setStdString("v8", LocalTime(now));
    return Call("GetOrderList", &params, target, callback, userData);
}

bool GetOrder(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", orderNo);
    return Call("GetOrder", &params, target, callback);
}

// Cancelling names the user and goes through "TreatOrder" with code 1, while ConfirmReceipt sets
// state 9 through "UpdateOrderState" and sends no user id.
bool CancelOrder(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setInt("v1", UserId());
    params.setStdString("v2", orderNo);
    params.setInt("v3", kCancel);
    return Call("TreatOrder", &params, target, callback);
}

bool ConfirmReceipt(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", orderNo);
    params.setInt("v2", kReceived);
    return Call("UpdateOrderState", &params, target, callback);
}

bool GetPayList(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", orderNo);
    return Call("GetPayList", &params, target, callback);
}

bool GetOrderLogistics(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    return vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("GetOrderLogistics?" + vqBookMallRequests::Query("orderNo", orderNo)), target,
        callback);
}

vqJson* ReadReply(int status, vqHttpResponse* response, std::string* msg) {
    vqJson* reply = response ? response->getJson() : nullptr;
    // Filled before the checks below, so a refused request can still show the server's own text.
    if (msg)
        *msg = reply ? reply->getString("msg", "") : "";
    // A body without "c" reads as -1 and fails. Since "v" is checked here, callers use
    // getObject("v", false) on a non-null reply without testing it again.
    if (status != 200 || reply == nullptr || reply->getInt("c", -1) != kGood || !reply->getObject("v", false))
        return nullptr;
    return reply;
}

}  // namespace vqBookMallOrderCalls
