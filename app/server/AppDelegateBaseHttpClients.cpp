#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/server/vqHttpClients.h"

#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTraceRedaction.h"

#include <atomic>
#include <memory>

namespace {

// The server table's view of the application object.
class AppApiSvrOwner : public vqApiSvrOwner {
public:
    explicit AppApiSvrOwner(AppDelegateBase* app) : m_pApp(app) {}
    bool IsDnsCacheOn() override { return m_pApp->IsDnsCacheOn(); }
    std::string GetShareDir() override { return m_pApp->GetShareDir(); }
    CVQHttpClient* CreateApiClient(int threadCount) override {
        return m_pApp->CreateHttpClient(m_pApp->GetServerEntry(AppDelegateBase::kApiServer), threadCount);
    }
    CVQHttpClient* CreateOutsideClient(int threadCount) override {
        return m_pApp->CreateOutsidePageClient(threadCount);
    }
    bool ReleaseHttpClient(CVQHttpClient* client) override {
        return vqHttpClients::ReleaseHttpClient(client);
    }
    void WriteRawLog(const std::string& text) override {
        m_pApp->GetLogs().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
    }
    void LogStamped(const std::string& line) override {
        m_pApp->GetLogs().LogToFile("%s", true, line.c_str());
    }
    void OnServerTableRefreshed() override {
        m_pApp->RefreshAppOptions();
        GetSessionDataServices().LoadCommentConfig(false);
    }
    bool IsSpecialLaunchMode() override { return m_pApp->IsSpecialLaunchMode(); }

private:
    AppDelegateBase* m_pApp;
};

}  // namespace

void AppDelegateBase::vqApiSvrRelease::operator()(vqApiSvr* table) const {
    table->clear();
    table->release();
}

AppDelegateBase::vqApiSvr* AppDelegateBase::GetApiSvr() {
    if (!m_pApiSvr)
        m_pApiSvr.reset(new vqApiSvr(std::make_shared<AppApiSvrOwner>(this)));
    return m_pApiSvr.get();
}

CVQHttpClient* AppDelegateBase::CreateHttpClient(const vqHostPort& entry, int threadCount) {
    vqHostPort server = entry;
    vqApiSvr::DefaultToHttps(&server.host);
    // The cached address keeps the server's scheme, so an https server stays https at that address.
    std::string address = IsDnsCacheOn() ? GetApiSvr()->LookupDns(server.host) : std::string();
    CVQHttpClient* client = StartHttpClient(server, address, threadCount);
    if (client)
        client->UseSessionToken(m_pSession ? m_pSession->GetToken() : nullptr);
    return client;
}

CVQHttpClient* AppDelegateBase::CreateOutsidePageClient(int threadCount) {
    return StartHttpClient(vqHostPort(), std::string(), threadCount);
}

CVQHttpClient* AppDelegateBase::StartHttpClient(const vqHostPort& entry, const std::string& address,
                                                int threadCount) {
    std::string host = entry.host;
    static std::atomic<bool> plainHttpLogged{false};
    if (vqApiSvr::DefaultToHttps(&host) && !plainHttpLogged.exchange(true))
        m_logs.Log("server %s is reached over plain http\r\n", vqLogSafe(host).c_str());
    CVQHttpClient* client = CVQHttpClient::create();
    if (!client)
        return nullptr;
    // Each worker reads the time-out once when it starts.
    client->SetDefaultTimeout(GetSocketTimeout());
    if (threadCount <= 0 || !client->Start(host.c_str(), address.c_str(), entry.port, threadCount)) {
        cocos2d::CCLog("http client socket init failed");
        client->Stop();
        client->WaitForWorkers();
        return nullptr;
    }
    return client;
}

bool AppDelegateBase::UpdateSessionValue() {
    std::shared_ptr<const vqSessionToken> token = m_pSession ? m_pSession->GetToken() : nullptr;
    if (m_pReloginClient)
        m_pReloginClient->UseSessionToken(token);
    GetApiSvr()->SetSessionToken(std::move(token));
    return true;
}

vqKeyValueStore* AppDelegateBase::GetKeyValueStore() {
    if (!m_pKeyValueStore) {
        // The sign the service expects is deployment configuration, kept with the other settings.
        vqJson* settings = GetShareSettings();
        std::string sign = settings ? settings->getChildString("setting", "KVSign", "") : "";
        m_pKeyValueStore.reset(new vqKeyValueStore([this] { return GetApiSvr()->GetApiSocket(); }, sign, 11));
    }
    return m_pKeyValueStore.get();
}

bool AppDelegateBase::GetServerValue(const char* key, cocos2d::CCObject* target,
                                     SEL_vqKeyValueCallBack callback, void* userData, int appId) {
    return GetKeyValueStore()->GetServerValue(key, target, callback, userData, appId);
}

bool AppDelegateBase::GetKeyedServerValue(const char* key, int appId, cocos2d::CCObject* target,
                                          SEL_vqKeyValueCallBack callback, void* userData) {
    return GetKeyValueStore()->GetKeyedValue(key, appId, target, callback, userData);
}

bool AppDelegateBase::PutServerValue(const char* key, const char* value, cocos2d::CCObject* target,
                                     SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting,
                                     int appId) {
    return GetKeyValueStore()->PutServerValue(key, value, target, callback, userData, showWaiting, appId);
}

bool AppDelegateBase::SaveLobbyLogo(int index, const char* value, cocos2d::CCObject* target,
                                    SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting) {
    CUserLoginInfo* user = GetLoginUserInfo();
    unsigned userId = user ? static_cast<unsigned>(user->m_nUserID) : 0;
    return PutServerValue(vqKeyValueStore::LobbyLogoKey(userId, index).c_str(), value, target, callback,
                          userData, showWaiting);
}
