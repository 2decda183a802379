/*
 * Gives callers the application's HTTP clients, server entries and request services without
 * handling the application object themselves. Most calls go through AskApp or TellApp, so before
 * the application exists they answer null, false or an empty value, and callers must check
 * pointers.
 */
#include "app/public/vqAppClients.h"

#include "app/face/vqAppFace.h"
#include "app/server/vqHttpClients.h"
#include "app/vqPlatformAddress.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"

namespace vqApp {

vqApiSvr* GetApiSvr() {
    return AskApp([](AppDelegateBase& app) { return app.GetApiSvr(); }, nullptr);
}

CVQHttpClient* GetApiClient() {
    vqApiSvr* server = GetApiSvr();
    // The API server object can be absent even when the application exists, so it gets its own
    // check.
    return server ? server->GetApiSocket() : nullptr;
}

const vqHostPort* GetServer(int index, bool upload) {
    return AskApp([&](AppDelegateBase& app) { return app.GetServerEntries().GetServer(index, upload); }, nullptr);
}

const vqHostPort& GetApiServerEntry() {
    // Returns a reference, so it cannot use AskApp, which returns by value. The static empty entry
    // outlives the call and stands in when there is no application.
    static const vqHostPort none;
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetServerEntries().Get(vqServerEntries::kApiServer) : none;
}

vqHostPort GetClassroomRelayEntry() {
    constexpr int kRelayPort = 12000;
    vqHostPort relay;
    vqJson* settings = GetShareSettings();
    // On failure a fresh entry is returned, not relay, which the failed read may have partly
    // filled.
    if (!settings || !settings->getChildHostPort("setting", "ClassroomRelay", &relay, "", kRelayPort))
        return vqHostPort{};
    return relay;
}

CVQHttpClient* CreateHttpClient(const vqHostPort& entry, int threadCount) {
    return AskApp(
        [&](AppDelegateBase& app) { return app.GetHttpClientFactory().CreateHttpClient(entry, threadCount); },
        nullptr);
}

CVQHttpClient* CreateLoginHttpClient() {
    return AskApp([](AppDelegateBase& app) { return app.GetHttpClientFactory().CreateLoginHttpClient(); },
                  nullptr);
}

bool ReleaseHttpClient(CVQHttpClient* client) {
    // Goes straight to vqHttpClients, so a client can still be released when no application object
    // is left.
    return vqHttpClients::ReleaseHttpClient(client);
}

std::vector<vqNetCheckDomain> GetNetCheckDomains() {
    std::vector<vqNetCheckDomain> domains;
    TellApp([&](AppDelegateBase& app) { app.BuildNetCheckDomains(&domains); });
    return domains;
}

bool IsPlatformAddress(const std::string& url) {
    return AskApp([&url](AppDelegateBase& app) { return vqIsPlatformAddress(app, url); }, false);
}

void CancelRequestsOf(cocos2d::CCObject* target) {
    TellApp([&](AppDelegateBase& app) { app.CancelRequestsOf(target); });
}

bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_vqKeyValueCallBack callback,
                    void* userData, int appId) {
    return AskApp(
        [&](AppDelegateBase& app) { return app.GetKeyValueStore().GetServerValue(key, target, callback, userData, appId); },
        false);
}

}  // namespace vqApp
