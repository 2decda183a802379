#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct vqHostPort;

class vqSessionToken;
class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// What the server table needs from its owner: the application object answers, tests give their own.
class vqApiSvrOwner {
public:
    virtual ~vqApiSvrOwner() = default;
    virtual bool IsDnsCacheOn() = 0;
    // The shared folder that holds the table and DNS cache files.
    virtual std::string GetShareDir() = 0;
    // A started client of the API server entry, or null.
    virtual CVQHttpClient* CreateApiClient(int threadCount) = 0;
    // A started client that no server entry, session cookie or sign is attached to, or null.
    virtual CVQHttpClient* CreateOutsideClient(int /*threadCount*/) { return nullptr; }
    virtual bool ReleaseHttpClient(CVQHttpClient* client) = 0;
    virtual void WriteRawLog(const std::string& text) = 0;
    // A line of the raw log on a new line with the time in front.
    virtual void LogStamped(const std::string& line) { WriteRawLog("\r\n" + line); }
    // A refreshed table is in force (app options and adverts follow it).
    virtual void OnServerTableRefreshed() {}
    // Launch modes that run without a user at the screen show no retry box after a failed refresh.
    virtual bool IsSpecialLaunchMode() { return false; }
};

// One line of the network-check list.
struct vqNetCheckDomain {
    std::string url;
    std::string name;
    int kind = 0;

    // The URL the check tries for a server's host text: plain http unless the text names a scheme.
    static std::string UrlOf(const std::string& host);
};

// The server table: routes each request path to the server of the app that serves it, keeps the DNS
// cache received with the login, and owns the shared API and advert clients. The application object owns
// one and names it AppDelegateBase::vqApiSvr. UI thread only.
class vqApiSvr : public cocos2d::CCObject {
public:
    // One node of the path tree: one path component.
    class vqApiSvrInfo {
    public:
        vqApiSvrInfo(unsigned hash, std::string name, int appId);
        virtual ~vqApiSvrInfo() = default;
        vqApiSvrInfo* FindChild(unsigned hash, const std::string& name) const;
        vqApiSvrInfo* AddChild(unsigned hash, const std::string& name, int appId);
        void Dump(std::string* out, int level) const;
        int appId;

    private:
        unsigned m_nHash;
        std::string m_strName;
        std::vector<std::unique_ptr<vqApiSvrInfo>> m_children;
    };

    // The server of one app.
    class vqAppIDSvrItem {
    public:
        virtual ~vqAppIDSvrItem() = default;
        void Set(int appId, const std::string& url, int port);
        // The resolved URL when it is in force (outHost then names the server), else the server URL.
        const std::string& GetServerUrl(bool dnsOn, const char** outHost) const;
        int appId = 0;
        std::string serverUrl;
        std::string resolvedUrl;
        int port = 80;
    };

    // A fixed address for a host name, or for a domain and all names below it.
    class vqAppDnsCacheItem {
    public:
        vqAppDnsCacheItem(const std::string& name, const std::string& addr);
        virtual ~vqAppDnsCacheItem() = default;
        void Dump(std::string* out) const;
        std::string domain;
        std::string address;
        bool wideMatch = false;
    };

    static constexpr int kDefaultAppId = 11;
    // Larger tables and caches are refused as a whole: no server sends that many.
    static constexpr size_t kMaxTableEntries = 4096;
    static constexpr size_t kMaxPathLength = 1024;

    explicit vqApiSvr(std::shared_ptr<vqApiSvrOwner> owner);
    ~vqApiSvr() override;

    CVQHttpClient* GetApiSocket();
    CVQHttpClient* GetADSocket();
    // The client for pages outside the platform (link previews): no session cookie, no path routing.
    CVQHttpClient* GetOutsidePageSocket();
    void clear();
    // Lets both shared clients go; the table and the DNS cache stay.
    void ReleaseClients();
    // Drops the target's requests on the shared clients that exist (every request for null).
    void CancelRequestsOf(cocos2d::CCObject* target);
    // Tells the shared clients that exist to stop: no more replies are delivered and workers take no work.
    void StopClients();
    // The shared clients that exist idle their workers while paused.
    void SetClientsPaused(bool paused);
    // False (the table in force unchanged) for a refused, stale-version or oversized table.
    bool ApplyServerTable(vqJson* table);
    void AddPathMap(const char* path, int appId);
    const char* ResolvePath(const char* path, const char** outHost, int* outPort);
    // Replaces the cache with dnsList (which is also saved), or with the saved file when null.
    void LoadDnsCache(vqJson* dnsList);
    void ApplyDnsCache();
    // The URL with its host replaced by the cached address; "" when no entry matches.
    std::string LookupDns(const std::string& url) const;
    bool RequestServerTable();
    void OnServerTableReply(int status, vqHttpResponse* response, void* userData);
    // The answer of the box shown after a failed refresh: Retry asks again, Cancel keeps the table in use.
    void OnRetryBoxAnswer(int eventId, int buttonId, void* box, void* sender);
    void CollectAppDomains(std::vector<vqNetCheckDomain>* list, const std::string& displayName) const;
    // The session's login token for both clients and those made later, which read it for each request
    // (null: none).
    void SetSessionToken(std::shared_ptr<const vqSessionToken> token);
    std::string GetSessionValue() const;
    // The table report of the network check.
    void DumpServerTable(std::string* out) const;
    // Requests carry the login cookie or credentials: a server named without a scheme is reached over
    // https. True when the host names plain http, which only a setting or the table can ask for.
    static bool DefaultToHttps(std::string* host);
    // The address of a server entry as requests reach it: its scheme (https unless it names one), host
    // and ":port" unless the port is 80 or unset.
    static std::string AddressOf(const vqHostPort& server);

    int GetVersion() const { return m_nVersion; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsDnsFromServer() const { return m_bDnsFromServer; }
    static const char* kTableFile;
    static const char* kLocalTableFile;
    static const char* kDnsCacheFile;

private:
    CVQHttpClient* GetSocket(CVQHttpClient** slot, int threadCount, const char* logName);
    // The shared clients made so far.
    std::vector<CVQHttpClient*> ExistingClients() const;
    void LoadSavedTable();
    void MergeLocalTable(vqJson* reply);
    void ShowRetryBox();
    void RequireScheme(int appId, std::string* host);
    std::string SharePath(const char* name) const;
    const vqAppIDSvrItem* FindItem(int appId) const;
    void ReleaseClient(CVQHttpClient** slot, const char* logName);

    std::shared_ptr<vqApiSvrOwner> m_pOwner;
    std::unique_ptr<vqApiSvrInfo> m_pRoot;
    std::vector<std::unique_ptr<vqAppIDSvrItem>> m_items;  // by app id
    std::vector<std::unique_ptr<vqAppDnsCacheItem>> m_dnsItems;
    int m_nVersion = 0;
    CVQHttpClient* m_pApiSocket = nullptr;  // retained
    CVQHttpClient* m_pADSocket = nullptr;   // retained
    CVQHttpClient* m_pOutsideSocket = nullptr;  // retained
    std::shared_ptr<const vqSessionToken> m_pSessionToken;
    bool m_bLoaded = false;
    bool m_bDnsFromServer = false;
    bool m_bPlainHttpLogged = false;
};

// The shared API client of the running application object; null when there is none.
CVQHttpClient* GetRunningApiClient();
