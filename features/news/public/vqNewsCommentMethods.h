#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCObject;
}  // namespace cocos2d
class vqHttpParams;

// The comment service of a news app, as its comment configuration names it; shared by both news apps.
// The address of a method ("GetUserComments"), empty when the configuration names none.
std::string vqNewsCommentMethodUrl(int appId, const char* method);
// A form post to that address on the API server's client; false (nothing sent) without an address or a
// client, or when the address is not on a host of the platform: the login cookie goes with it.
bool vqNewsPostToComments(int appId, const char* method, vqHttpParams* form, cocos2d::CCObject* target,
                          SEL_HttpResponse callback, void* userData);
