#pragma once

#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

class vqHttpResponse;
class vqJson;

// The order-centre calls of the book-mall order pages, on the API server's client as the signed-in user.
// A sender is false when nothing could be queued.
namespace vqBookMallOrderCalls {

inline constexpr const char* kPath = "/ordercenter/orderclient.ashx";
inline constexpr int kPageSize = 12;

// A page (0 asked as 1) of the user's book orders in one order-centre state (0: all); userData comes back.
bool GetOrderList(int page, int state, int64_t now, cocos2d::CCObject* target, SEL_HttpResponse callback,
                  void* userData);
// One order of the user, in full.
bool GetOrder(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback);
bool CancelOrder(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback);
bool ConfirmReceipt(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback);
bool GetPayList(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback);
// The parcel tracking of an order, from the book mall (a GET; the order number encoded on its own).
bool GetOrderLogistics(const std::string& orderNo, cocos2d::CCObject* target, SEL_HttpResponse callback);
// The reply when it is good ("c" 200 and an object "v"); null otherwise, msg (when given) holding its "msg".
vqJson* ReadReply(int status, vqHttpResponse* response, std::string* msg = nullptr);

}  // namespace vqBookMallOrderCalls
