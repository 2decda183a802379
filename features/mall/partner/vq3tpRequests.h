#pragma once

#include "runtime/CVQHttpClient.h"

#include <optional>
#include <string>

class vqJson;

// What the partner sign-in's two screens ask alike, and how they hand their outcome back.
namespace vq3tpRequests {

constexpr const char* kAppInfoPath = "/rest/userapp/appinfo.ashx";
constexpr int kCancelled = 1;

// The partner app's name ("app_id", the device kind as "deviceIdx"); false when nothing was sent.
bool SendAppInfo(int appId, cocos2d::CCObject* target, SEL_HttpResponse callback);
// The name of an accepted app-info reply, none without "app".
std::optional<std::string> AppNameOf(vqJson* reply);
// Hands the outcome to the wait whose start URI opened the screen (its ticket); any other wait hears nothing.
void HandBack(int waitTicket, int code, const std::string& text);

}  // namespace vq3tpRequests
