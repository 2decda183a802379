#pragma once

#include "base/vqJson.h"

#include <functional>
#include <memory>
#include <string>

class CVQHttpClient;
class vqAppLogs;
class vqSessionToken;

// Makes the started HTTP clients of the server entries: each dials the address the DNS cache names when
// the cache is on, waits the settings' time-out and carries the session's login token. It reaches the
// settings, the DNS cache and the session through what its owner hands it. UI thread.
class vqHttpClientFactory {
public:
    struct Host {
        std::function<bool()> dnsCacheOn;
        // The cached address of a host; "" when none is kept.
        std::function<std::string(const std::string& host)> lookupDns;
        // Null without a session.
        std::function<std::shared_ptr<const vqSessionToken>()> sessionToken;
        std::function<int()> socketTimeout;
        std::function<const vqHostPort&()> loginServer;
        std::function<const vqHostPort&()> thirdPartyLoginServer;
        // The deployment's own address of the login server; "" without one.
        std::function<std::string()> loginServerFallbackIp;
    };

    vqHttpClientFactory(Host host, vqAppLogs& logs);

    // A started client of the entry that dials the cached address when the DNS cache is on; null on failure.
    CVQHttpClient* CreateHttpClient(const vqHostPort& entry, int threadCount);
    // A client of no server entry and without the session cookie, for pages outside the platform.
    CVQHttpClient* CreateOutsidePageClient(int threadCount);
    // A started client of the login server with one worker and the user's token as its session cookie
    // (retain it to keep it; ReleaseHttpClient lets it go); null on failure.
    CVQHttpClient* CreateLoginHttpClient();
    // The address dialled for the login server ("" with the DNS cache off); the first one found stays.
    std::string GetLoginServerIp();
    const vqHostPort& ResolveThirdPartyLoginServer(std::string* outIp);

private:
    // A client of the entry dialling address (the entry's host when empty), started with threadCount
    // workers and the settings' time-out; null on failure.
    CVQHttpClient* StartHttpClient(const vqHostPort& entry, const std::string& address, int threadCount);

    Host m_host;
    vqAppLogs& m_logs;
    std::string m_strLoginServerIp;
};
