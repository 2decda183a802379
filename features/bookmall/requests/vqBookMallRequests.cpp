/*
 * Wraps the API client so that the mall's screens send requests in one way. A caller builds a path
 * with MallPath or CouponPath and Query, then passes it to a send function with its target and
 * callback. The result tells whether the request was queued, not whether the server answered.
 */
#include "features/bookmall/requests/vqBookMallRequests.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqUrl.h"
#include "runtime/vqDialogServices.h"

namespace vqBookMallRequests {
namespace {

// The waiting box appears just for a queued request, since a refused one has no reply to wait for.
bool Queued(bool queued) {
    if (queued)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return queued;
}

}  // namespace

std::string MallPath(const std::string& rest) {
    return "/bookmall/" + rest;
}

std::string CouponPath(const std::string& rest) {
    return "/coupon/coupon/" + rest;
}

// Encoding the value by itself keeps a "&" or "=" inside it from being read as part of the query's
// structure.
std::string Query(const char* name, const std::string& value) {
    return std::string(name) + "=" + vq_url_encode_component(value);
}

std::string Query(const char* name, long long value) {
    return std::string(name) + "=" + std::to_string(value);
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && Queued(client->Request(path.c_str(), target, callback, userData));
}

bool PostEmpty(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    vqHttpParams none;
    return client && Queued(client->PostForm(path.c_str(), target, callback, userData, true, &none));
}

bool PostJson(const std::string& path, vqJson* body, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    return client && Queued(client->RequestJsonBody(path.c_str(), target, callback, userData, true, body));
}

}  // namespace vqBookMallRequests
