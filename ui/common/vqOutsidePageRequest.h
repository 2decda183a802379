#pragma once

#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

// A GET of a page or picture outside the platform, with the client for outside pages (no login cookie, no
// sign) under a body limit and a time limit; rangeEnd -1 asks for the whole body. False when it cannot be
// queued.
bool vqSendOutsidePageGet(const std::string& url, int64_t maxBytes, int seconds, int rangeEnd,
                          cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
