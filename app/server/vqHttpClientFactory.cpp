/*
 * Creates HTTP clients and starts their workers for given server entries, for the login server and
 * for pages outside the platform. The creating methods differ in the address they pass and in
 * whether they add the session token; StartHttpClient does the shared part. Settings, DNS cache
 * and session are read through the Host callbacks while a client is being made, so a changed
 * time-out counts from the next client on.
 */
#include "app/server/vqHttpClientFactory.h"

#include "app/logs/vqAppLogs.h"
#include "app/public/vqApiSvr.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqSessionToken.h"
#include "runtime/vqTraceRedaction.h"

#include <atomic>
#include <utility>

vqHttpClientFactory::vqHttpClientFactory(Host host, vqAppLogs& logs)
    : m_host(std::move(host)), m_logs(logs) {}

CVQHttpClient* vqHttpClientFactory::CreateHttpClient(const vqHostPort& entry, int threadCount) {
    vqHostPort server = entry;
    vqApiSvr::DefaultToHttps(&server.host);
    // The cached address keeps the server's scheme, so an https server stays https at that address.
    std::string address = m_host.dnsCacheOn() ? m_host.lookupDns(server.host) : std::string();
    CVQHttpClient* client = StartHttpClient(server, address, threadCount);
    if (client)
        client->UseSessionToken(m_host.sessionToken());
    return client;
}

CVQHttpClient* vqHttpClientFactory::CreateOutsidePageClient(int threadCount) {
    return StartHttpClient(vqHostPort(), std::string(), threadCount);
}

CVQHttpClient* vqHttpClientFactory::StartHttpClient(const vqHostPort& entry, const std::string& address,
                                                    int threadCount) {
    std::string host = entry.host;
    static std::atomic<bool> plainHttpLogged{false};
    // DefaultToHttps stands first because it must run on each call to complete host; the exchange
    // then lets only the first plain http server of the process be logged.
    if (vqApiSvr::DefaultToHttps(&host) && !plainHttpLogged.exchange(true))
        m_logs.Log("server %s is reached over plain http\r\n", vqLogSafe(host).c_str());
    CVQHttpClient* client = CVQHttpClient::create();
    if (!client)
        return nullptr;
    // Each worker reads the time-out once when it starts.
    client->SetDefaultTimeout(m_host.socketTimeout());
    // A thread count of 0 or less never reaches Start and takes the same failure path.
    if (threadCount <= 0 || !client->Start(host.c_str(), address.c_str(), entry.port, threadCount)) {
        cocos2d::CCLog("http client socket init failed");
        // Stop comes before the wait, which could otherwise last as long as a worker that was
        // never told to end.
        client->Stop();
        client->WaitForWorkers();
        return nullptr;
    }
    return client;
}

CVQHttpClient* vqHttpClientFactory::CreateLoginHttpClient() {
    CVQHttpClient* client = StartHttpClient(m_host.loginServer(), GetLoginServerIp(), 1);
    if (client)
        client->UseSessionToken(m_host.sessionToken());
    return client;
}

std::string vqHttpClientFactory::GetLoginServerIp() {
    if (!m_host.dnsCacheOn())
        return std::string();
    // While neither source names an address the member stays empty, so the next call asks both
    // again.
    if (m_strLoginServerIp.empty()) {
        m_strLoginServerIp = m_host.lookupDns(m_host.loginServer().host);
        // The deployment's own address of the login server, for when the cache names none.
        if (m_strLoginServerIp.empty())
            m_strLoginServerIp = m_host.loginServerFallbackIp();
    }
    return m_strLoginServerIp;
}

const vqHostPort& vqHttpClientFactory::ResolveThirdPartyLoginServer(std::string* outIp) {
    const vqHostPort& entry = m_host.thirdPartyLoginServer();
    if (outIp)
        *outIp = m_host.dnsCacheOn() ? m_host.lookupDns(entry.host) : std::string();
    return entry;
}
