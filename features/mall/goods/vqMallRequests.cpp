/*
 * Sends the goods mall's requests and filters their replies. The three senders take the same path:
 * get the API client, build the URL, queue the call with the caller's target and callback, and
 * report whether it was queued. The reply later reaches that callback, which passes it through
 * Checked before reading any data.
 */
#include "features/mall/goods/vqMallRequests.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

namespace vqMallRequests {
namespace {

// Hands the client's answer on unchanged, so a sender can wrap its call in this and still return
// the result; a refused request brings up no waiting box.
bool Queued(bool queued) {
    if (queued)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return queued;
}

CVQHttpClient* Client() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// An empty base stays empty instead of turning into a bare path, because the senders test the URL
// for emptiness to detect a missing setting.
std::string Url(const std::string& path) {
    const std::string base = ServerAddress();
    return base.empty() ? base : base + path;
}

}  // namespace

std::string ServerAddress() {
    vqJson* settings = vqApp::GetShareSettings();
    std::string base = settings ? settings->getChildString("setting", "MallServer", "") : "";
    if (base.empty())
        return base;
    // The API client's login cookie goes along: plain http only where the settings ask for it.
    static bool plainHttpLogged = false;
    // DefaultToHttps stands first in the condition because it works on the base itself and has to
    // run on every call; the static flag limits only the log line to once per run.
    if (vqApiSvr::DefaultToHttps(&base) && !plainHttpLogged) {
        plainHttpLogged = true;
        cocos2d::CCLog("the goods mall is reached over plain http");
    }
    // Paths begin with a slash, so a base ending in "host//" is cut to "host" to keep the joined
    // URL free of doubled slashes.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string Query(const char* name, long long value) {
    return std::string(name) + "=" + std::to_string(value);
}

// Encoding the value by itself keeps an "&" or "=" inside it from being read as a separator of the
// query.
std::string Query(const char* name, const std::string& value) {
    return std::string(name) + "=" + vq_url_encode_component(value);
}

bool PostForm(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
              vqHttpParams* params) {
    CVQHttpClient* client = Client();
    const std::string url = Url(path);
    vqHttpParams none;
    return client && !url.empty() &&
           Queued(client->PostForm(url.c_str(), target, callback, userData, true, params ? params : &none));
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = Client();
    const std::string url = Url(path);
    return client && !url.empty() && Queued(client->Request(url.c_str(), target, callback, userData));
}

bool PostJson(const std::string& path, vqJson* body, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData) {
    CVQHttpClient* client = Client();
    const std::string url = Url(path);
    return client && !url.empty() &&
           Queued(client->RequestJsonBody(url.c_str(), target, callback, userData, true, body));
}

vqJson* Checked(int status, vqHttpResponse* response) {
    return CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
}

}  // namespace vqMallRequests
