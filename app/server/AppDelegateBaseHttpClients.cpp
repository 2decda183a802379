/*
 * Connects the application object to the networking classes. AppApiSvrOwner lets the server table
 * call back into the application for clients, logs and settings, while MakeHttpClientFactoryHost
 * gives the client factory similar access through lambdas. GetApiSvr and GetKeyValueStore create
 * their objects on first use, and UpdateSessionValue hands the current session token to the
 * relogin client, if there is one, and to the server table.
 */
#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/server/vqHttpClients.h"

#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTraceRedaction.h"

#include <memory>

namespace {

// The server table's view of the application object.
class AppApiSvrOwner : public vqApiSvrOwner {
public:
    // Keeps a plain pointer, so the application object has to outlive the table that holds this
    // owner.
    explicit AppApiSvrOwner(AppDelegateBase* app) : m_pApp(app) {}
    bool IsDnsCacheOn() override { return m_pApp->IsDnsCacheOn(); }
    std::string GetShareDir() override { return m_pApp->GetShareDir(); }
    CVQHttpClient* CreateApiClient(int threadCount) override {
        return m_pApp->GetHttpClientFactory().CreateHttpClient(
            m_pApp->GetServerEntries().Get(vqServerEntries::kApiServer), threadCount);
    }
    CVQHttpClient* CreateOutsideClient(int threadCount) override {
        return m_pApp->GetHttpClientFactory().CreateOutsidePageClient(threadCount);
    }
    bool ReleaseHttpClient(CVQHttpClient* client) override {
        return vqHttpClients::ReleaseHttpClient(client);
    }
    void WriteRawLog(const std::string& text) override {
        m_pApp->GetLogs().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
    }
    void LogStamped(const std::string& line) override {
        // The line goes in as an argument, so a percent sign in it is not read as a format.
        m_pApp->GetLogs().LogToFile("%s", true, line.c_str());
    }
    void OnServerTableRefreshed() override {
        m_pApp->RefreshAppOptions();
        GetSessionDataServices().LoadCommentConfig(false);
    }
    bool IsSpecialLaunchMode() override { return m_pApp->GetLaunchQuestions().IsSpecialLaunchMode(); }

private:
    AppDelegateBase* m_pApp;
};

}  // namespace

void AppDelegateBase::vqApiSvrRelease::operator()(vqApiSvr* table) const {
    // Clearing needs the table alive, so it comes before the release that may destroy it.
    table->clear();
    table->release();
}

AppDelegateBase::vqApiSvr* AppDelegateBase::GetApiSvr() {
    if (!m_pApiSvr)
        m_pApiSvr.reset(new vqApiSvr(std::make_shared<AppApiSvrOwner>(this)));
    return m_pApiSvr.get();
}

vqHttpClientFactory::Host AppDelegateBase::MakeHttpClientFactoryHost() {
    vqHttpClientFactory::Host host;
    // The lambdas look values up at each call, so a session or setting that appears later is seen
    // without rebuilding the host; they capture this and must not be called after it is gone.
    host.dnsCacheOn = [this] { return IsDnsCacheOn(); };
    host.lookupDns = [this](const std::string& name) { return GetApiSvr()->LookupDns(name); };
    host.sessionToken = [this] {
        return m_pSession ? m_pSession->GetToken() : std::shared_ptr<const vqSessionToken>();
    };
    host.socketTimeout = [this] { return m_serverEntries.GetSocketTimeout(); };
    // The written return type keeps the reference to the stored entry; a deduced one would make a
    // copy.
    host.loginServer = [this]() -> const vqHostPort& { return m_serverEntries.Get(kLoginServer); };
    host.thirdPartyLoginServer = [this]() -> const vqHostPort& { return m_serverEntries.Get(k3tpLoginServer); };
    host.loginServerFallbackIp = [this] {
        return m_pShareSettings ? m_pShareSettings->getChildString("setting", "LoginServerFallbackIp", "")
                                : std::string();
    };
    return host;
}

bool AppDelegateBase::UpdateSessionValue() {
    // Without a session a null token is handed on in the same way.
    std::shared_ptr<const vqSessionToken> token = m_pSession ? m_pSession->GetToken() : nullptr;
    if (m_pReloginClient)
        m_pReloginClient->UseSessionToken(token);
    GetApiSvr()->SetSessionToken(std::move(token));
    return true;
}

vqKeyValueStore& AppDelegateBase::GetKeyValueStore() {
    if (!m_pKeyValueStore) {
        // The sign the service expects is deployment configuration, kept with the other settings.
        vqJson* settings = GetShareSettings();
        std::string sign = settings ? settings->getChildString("setting", "KVSign", "") : "";
        // The sign is fixed at creation, while the socket comes through the lambda whenever the
        // store asks for one.
        m_pKeyValueStore.reset(new vqKeyValueStore([this] { return GetApiSvr()->GetApiSocket(); }, sign, 11));
    }
    return *m_pKeyValueStore;
}

bool AppDelegateBase::SaveLobbyLogo(int index, const char* value, cocos2d::CCObject* target,
                                    SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting) {
    CUserLoginInfo* user = GetLoginUserInfo();
    // With nobody signed in the key is built for user 0.
    unsigned userId = user ? static_cast<unsigned>(user->m_nUserID) : 0;
    return GetKeyValueStore().PutServerValue(vqKeyValueStore::LobbyLogoKey(userId, index).c_str(), value, target,
                                             callback, userData, showWaiting);
}
