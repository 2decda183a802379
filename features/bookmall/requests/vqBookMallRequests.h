#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqJson;

// How every book-mall screen talks to the mall and coupon services: paths whose host the API client's
// server table chooses, GETs (and empty-form POSTs) for the mall, JSON-body POSTs for coupons, and the
// waiting box once a request is queued. Without an API client nothing is sent and false comes back.
namespace vqBookMallRequests {

// "/bookmall/" and the rest of the path, query values already encoded on their own.
std::string MallPath(const std::string& rest);
// "/coupon/coupon/" and the rest.
std::string CouponPath(const std::string& rest);
// "name=value" with the value percent-encoded on its own.
std::string Query(const char* name, const std::string& value);
std::string Query(const char* name, long long value);

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData = nullptr);
// A POST of an empty form.
bool PostEmpty(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback,
               void* userData = nullptr);
bool PostJson(const std::string& path, vqJson* body, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData = nullptr);

}  // namespace vqBookMallRequests
