#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqJson;

// How every goods-mall screen talks to the goods-mall server: its base address is the setting
// "MallServer" (https unless it names http), each request the address and the path on the API server's
// shared client, and the waiting box once a request is queued. Without a client or an address nothing is
// sent and false comes back.
namespace vqMallRequests {

// The base address without a trailing slash; "" when the settings name none.
std::string ServerAddress();
// "name=value" with the value percent-encoded on its own.
std::string Query(const char* name, long long value);
std::string Query(const char* name, const std::string& value);

// A form post whose parameters travel in the path's query; params may be null.
bool PostForm(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData = nullptr,
              vqHttpParams* params = nullptr);
bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData = nullptr);
// A post of the object as the raw JSON body.
bool PostJson(const std::string& path, vqJson* body, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData = nullptr);
// The reply when it passed the check with result 0, its payload in "data"; null when it failed (the check
// has told the user and hidden the waiting box).
vqJson* Checked(int status, vqHttpResponse* response);

}  // namespace vqMallRequests
