#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpParams;

// The homework screens' requests on the API server's client: each shows the waiting box once queued and
// answers false when nothing could be sent.
namespace vqHWServerRequests {

constexpr const char* kPrefix = "/hw3";

// A query value percent-encoded on its own.
std::string Encoded(const std::string& value);
std::string Encoded(int value);
bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
// A read in the background: no waiting box, so the reply must not expect one either.
bool GetQuietly(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback,
                void* userData);
// A form post; each field encoded on its own (none for null).
bool Post(const std::string& path, vqHttpParams* form, cocos2d::CCObject* target, SEL_HttpResponse callback,
          void* userData);

}  // namespace vqHWServerRequests
