#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpParams;

// Requests of the contact screens whose sent or received data (another user's profile, a join password,
// zone records that carry one) stays out of every trace: a GET, or with a form a POST of its pairs. False
// when nothing was sent (no API client). The callback gets userData.
bool vqSendHiddenRequest(cocos2d::CCObject* target, const std::string& url, SEL_HttpResponse callback,
                         vqHttpParams* form = nullptr, void* userData = nullptr);
