#include "app/public/vqApiSvr.h"

#include "app/AppDelegateBase.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionToken.h"
#include "runtime/vqTraceRedaction.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

using Svr = vqApiSvr;

const char* Svr::kTableFile = "vqapisvr.json";
const char* Svr::kLocalTableFile = "vqapisvr_cli.json";
const char* Svr::kDnsCacheFile = "vqsvrdnscache.json";

namespace {

// The retry box: question icon, Retry as button 1000 and Cancel as 1001.
constexpr int kQuestionIcon = 0x2000;
constexpr int kRetryBoxFlags = kQuestionIcon | kMsgBoxOk | kMsgBoxCancel;

unsigned hashOf(const std::string& name) {
    return vq_string_hash(name.data(), static_cast<int>(name.size()));
}

// Children order: hash ascending, equal hashes by name ignoring case.
int compareNode(unsigned hashA, const std::string& nameA, unsigned hashB, const std::string& nameB) {
    if (hashA != hashB)
        return hashA < hashB ? -1 : 1;
    return strcasecmp(nameA.c_str(), nameB.c_str());
}

size_t arraySize(vqJson* json, const char* key) {
    std::vector<vqJsonNode*>* array = json->getArray(key);
    return array ? array->size() : 0;
}

// Elements of an array member that are objects.
std::vector<vqJson*> objectsOf(vqJson* json, const char* key) {
    std::vector<vqJson*> result;
    if (std::vector<vqJsonNode*>* array = json->getArray(key)) {
        for (vqJsonNode* node : *array) {
            if (node && node->kind == vqJsonNode::kObject && node->getObject())
                result.push_back(node->getObject());
        }
    }
    return result;
}

int parseSettingsAppId(const char* key) {
    int appId = 0;
    if (std::sscanf(key, "%d_svr_api", &appId) != 1)
        return 0;
    return appId;
}

}  // namespace

// ---- path tree ----

Svr::vqApiSvrInfo::vqApiSvrInfo(unsigned hash, std::string name, int id)
    : appId(id), m_nHash(hash), m_strName(std::move(name)) {}

Svr::vqApiSvrInfo* Svr::vqApiSvrInfo::FindChild(unsigned hash, const std::string& name) const {
    size_t low = 0;
    size_t high = m_children.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        const vqApiSvrInfo& child = *m_children[mid];
        int order = compareNode(child.m_nHash, child.m_strName, hash, name);
        if (order == 0)
            return m_children[mid].get();
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}

Svr::vqApiSvrInfo* Svr::vqApiSvrInfo::AddChild(unsigned hash, const std::string& name, int id) {
    auto at = std::lower_bound(m_children.begin(), m_children.end(), 0, [&](const auto& child, int) {
        return compareNode(child->m_nHash, child->m_strName, hash, name) < 0;
    });
    return m_children.insert(at, std::make_unique<vqApiSvrInfo>(hash, name, id))->get();
}

void Svr::vqApiSvrInfo::Dump(std::string* out, int level) const {
    out->append(static_cast<size_t>(level) * 4, ' ');
    char line[96];
    std::snprintf(line, sizeof(line), " CheckSum=%d AppID = %d\r\n", static_cast<int>(m_nHash), appId);
    *out += "Url=" + m_strName + line;
    for (const auto& child : m_children)
        child->Dump(out, level + 1);
}

// ---- app servers ----

void Svr::vqAppIDSvrItem::Set(int id, const std::string& url, int newPort) {
    appId = id;
    serverUrl = url;
    port = newPort;
    resolvedUrl.clear();
}

const std::string& Svr::vqAppIDSvrItem::GetServerUrl(bool dnsOn, const char** outHost) const {
    if (!resolvedUrl.empty() && dnsOn) {
        size_t scheme = serverUrl.find("://");
        *outHost = serverUrl.c_str() + (scheme == std::string::npos ? 0 : scheme + 3);
        return resolvedUrl;
    }
    *outHost = "";
    return serverUrl;
}

// ---- DNS cache entries ----

Svr::vqAppDnsCacheItem::vqAppDnsCacheItem(const std::string& name, const std::string& addr) : address(addr) {
    wideMatch = !name.empty() && name[0] == '*';
    domain = wideMatch ? name.substr(std::min<size_t>(2, name.size())) : name;
}

void Svr::vqAppDnsCacheItem::Dump(std::string* out) const {
    *out += "domain:[" + domain + "]\t\tIP=[" + address + "]\t\tbWideMatch=[" +
            (wideMatch ? "true" : "false") + "]\r\n";
}

// ---- the table ----

Svr::vqApiSvr(std::shared_ptr<vqApiSvrOwner> owner) : m_pOwner(std::move(owner)) {}

Svr::~vqApiSvr() {
    clear();
}

std::string Svr::SharePath(const char* name) const {
    std::string folder = m_pOwner->GetShareDir();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name;
}

CVQHttpClient* Svr::GetApiSocket() {
    return GetSocket(&m_pApiSocket, 4, "GetApiSocket");
}

CVQHttpClient* Svr::GetADSocket() {
    return GetSocket(&m_pADSocket, 5, "GetADSocket");
}

CVQHttpClient* Svr::GetOutsidePageSocket() {
    if (m_pOutsideSocket)
        return m_pOutsideSocket;
    m_pOutsideSocket = m_pOwner->CreateOutsideClient(2);
    if (m_pOutsideSocket)
        m_pOutsideSocket->retain();
    return m_pOutsideSocket;
}

CVQHttpClient* Svr::GetSocket(CVQHttpClient** slot, int threadCount, const char* logName) {
    if (!m_bLoaded)
        LoadSavedTable();
    if (*slot)
        return *slot;
    // The factory asks the cache for the API host, so the client dials the cached address.
    CVQHttpClient* client = m_pOwner->CreateApiClient(threadCount);
    cocos2d::CCLogDetail("AppDelegateBase::vqApiSvr::%s = %p", logName, static_cast<void*>(client));
    if (!client)
        return nullptr;
    client->retain();
    client->UseSessionToken(m_pSessionToken);
    client->SetServerResolver(this, (CVQHttpClient::SEL_ResolveServer)&Svr::ResolvePath);
    *slot = client;
    return client;
}

void Svr::LoadSavedTable() {
    std::string path = SharePath(kTableFile);
    vqJson table;
    if (vq_file_exists(path.c_str()) && !table.loadFromFile(path.c_str())) {
        // Keep the broken file for diagnosis; the program goes on with the built-in routes.
        std::string kept = path + ".broken";
        vq_remove(kept.c_str());
        vq_rename(path.c_str(), kept.c_str());
        m_pOwner->WriteRawLog("server table file unreadable, kept as " + kept + "\r\n");
        table.clear(true);
    }
    ApplyServerTable(&table);
}

void Svr::ReleaseClient(CVQHttpClient** slot, const char* logName) {
    CVQHttpClient* client = *slot;
    *slot = nullptr;
    if (!client)
        return;
    cocos2d::CCLogDetail("AppDelegateBase::vqApiSvr::clear %s= %p Ref=%u", logName,
                         static_cast<void*>(client), client->retainCount());
    // The client holds this table as its resolver target: drop that before letting go.
    client->SetServerResolver(nullptr, nullptr);
    m_pOwner->ReleaseHttpClient(client);
}

void Svr::clear() {
    m_pRoot.reset();
    m_items.clear();
    m_dnsItems.clear();
    m_nVersion = 0;
    m_bDnsFromServer = false;
    ReleaseClients();
    m_pSessionToken.reset();
}

void Svr::ReleaseClients() {
    ReleaseClient(&m_pApiSocket, "");
    ReleaseClient(&m_pADSocket, "adsocket ");
    ReleaseClient(&m_pOutsideSocket, "outside ");
}

void Svr::CancelRequestsOf(cocos2d::CCObject* target) {
    for (CVQHttpClient* client : ExistingClients())
        client->CancelRequestsOf(target);
}

void Svr::StopClients() {
    for (CVQHttpClient* client : ExistingClients())
        client->Stop();
}

void Svr::SetClientsPaused(bool paused) {
    for (CVQHttpClient* client : ExistingClients())
        client->SetPaused(paused);
}

std::vector<CVQHttpClient*> Svr::ExistingClients() const {
    std::vector<CVQHttpClient*> clients;
    for (CVQHttpClient* client : {m_pApiSocket, m_pADSocket, m_pOutsideSocket}) {
        if (client)
            clients.push_back(client);
    }
    return clients;
}

bool Svr::ApplyServerTable(vqJson* table) {
    m_bLoaded = true;
    if (!table || table->getInt("result", 0) != 0)
        return false;
    int version = table->getInt("version", 0);
    if (version != 0 && version == m_nVersion)
        return false;
    if (arraySize(table, "settings") > kMaxTableEntries || arraySize(table, "path_map") > kMaxTableEntries) {
        m_pOwner->WriteRawLog("server table refused: too many entries\r\n");
        return false;
    }
    m_items.clear();
    m_pRoot.reset();
    m_nVersion = version;
    for (vqJson* entry : objectsOf(table, "settings")) {
        int appId = parseSettingsAppId(entry->getString("key", ""));
        if (appId <= 0)
            continue;
        vqHostPort server;
        entry->getHostPort("value", &server, "", 80);
        RequireScheme(appId, &server.host);
        auto at = std::lower_bound(m_items.begin(), m_items.end(), appId,
                                   [](const auto& item, int id) { return item->appId < id; });
        if (at == m_items.end() || (*at)->appId != appId)
            at = m_items.insert(at, std::make_unique<vqAppIDSvrItem>());
        (*at)->Set(appId, server.host, server.port);
    }
    for (vqJson* entry : objectsOf(table, "path_map")) {
        const char* key = entry->getString("key", "");
        const char* value = entry->getString("value", "");
        if (*key && *value)
            AddPathMap(key, std::atoi(value));
    }
    if (m_pRoot) {
        std::string dump;
        m_pRoot->Dump(&dump, 1);
        vqRedactSecrets(&dump);
        m_pOwner->WriteRawLog(dump);
    }
    return true;
}

std::string Svr::AddressOf(const vqHostPort& server) {
    std::string address = server.host;
    DefaultToHttps(&address);
    if (server.port != 80 && server.port > 0)
        address.append(":").append(std::to_string(server.port));
    return address;
}

bool Svr::DefaultToHttps(std::string* host) {
    if (host->empty())
        return false;
    if (host->find("://") == std::string::npos) {
        *host = "https://" + *host;
        return false;
    }
    return strncasecmp(host->c_str(), "http://", 7) == 0;
}

void Svr::RequireScheme(int appId, std::string* host) {
    if (DefaultToHttps(host) && !m_bPlainHttpLogged) {
        m_bPlainHttpLogged = true;
        m_pOwner->WriteRawLog("server of app " + std::to_string(appId) + " is reached over plain http\r\n");
    }
}

void Svr::AddPathMap(const char* path, int appId) {
    if (!m_pRoot)
        m_pRoot = std::make_unique<vqApiSvrInfo>(hashOf("/"), "/", 0);
    if (!path || path[0] != '/' || std::strlen(path) > kMaxPathLength)
        return;
    vqApiSvrInfo* node = m_pRoot.get();
    const char* part = path + 1;
    while (true) {
        const char* slash = std::strchr(part, '/');
        std::string name = slash ? std::string(part, slash) : std::string(part);
        unsigned hash = hashOf(name);
        vqApiSvrInfo* child = node->FindChild(hash, name);
        if (!child)
            child = node->AddChild(hash, name, !slash || name.empty() ? appId : 0);
        node = child;
        if (!slash)
            return;
        part = slash + 1;
    }
}

const Svr::vqAppIDSvrItem* Svr::FindItem(int appId) const {
    auto at = std::lower_bound(m_items.begin(), m_items.end(), appId,
                               [](const auto& item, int id) { return item->appId < id; });
    return at != m_items.end() && (*at)->appId == appId ? at->get() : nullptr;
}

const char* Svr::ResolvePath(const char* path, const char** outHost, int* outPort) {
    *outPort = 0;
    if (!path || path[0] != '/')
        return nullptr;
    int appId = kDefaultAppId;
    if (m_pRoot) {
        // Only the folders are looked up: the last component is the file name.
        const vqApiSvrInfo* node = m_pRoot.get();
        const char* part = path + 1;
        while (const char* slash = std::strchr(part, '/')) {
            std::string name(part, slash);
            const vqApiSvrInfo* child = node->FindChild(hashOf(name), name);
            if (!child)
                break;
            node = child;
            part = slash + 1;
        }
        if (node->appId != 0)
            appId = node->appId;
    }
    const vqAppIDSvrItem* item = FindItem(appId);
    if (!item)
        return nullptr;
    *outPort = item->port;
    return item->GetServerUrl(m_pOwner->IsDnsCacheOn(), outHost).c_str();
}

void Svr::LoadDnsCache(vqJson* dnsList) {
    m_dnsItems.clear();
    vqJson saved;
    std::string path = SharePath(kDnsCacheFile);
    if (dnsList) {
        if (!dnsList->saveToFile(path.c_str()))
            m_pOwner->WriteRawLog("DNS cache file not written: " + path + "\r\n");
        m_bDnsFromServer = true;
    } else {
        saved.loadFromFile(path.c_str());
        dnsList = &saved;
    }
    for (int i = 0; vqJsonNode* node = dnsList->getNodeAt(i); ++i) {
        if (node->kind != vqJsonNode::kString || !node->key || !node->text)
            continue;
        if (m_dnsItems.size() >= kMaxTableEntries)
            break;
        auto item = std::make_unique<vqAppDnsCacheItem>(node->key, node->text);
        m_pOwner->LogStamped("--add AppDnsCacheItem domain=" + vqLogSafe(item->domain) +
                             " ip=" + vqLogSafe(item->address) +
                             " bWideMatch=" + (item->wideMatch ? "true" : "false"));
        m_dnsItems.push_back(std::move(item));
    }
    ApplyDnsCache();
}

void Svr::ApplyDnsCache() {
    if (!m_pOwner->IsDnsCacheOn())
        return;
    for (auto& item : m_items)
        item->resolvedUrl = LookupDns(item->serverUrl);
}

std::string Svr::LookupDns(const std::string& url) const {
    if (m_dnsItems.empty())
        return "";
    size_t scheme = url.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const char* host = url.c_str() + hostStart;
    size_t n = url.size() - hostStart;
    const vqAppDnsCacheItem* chosen = nullptr;
    size_t bestDistance = 102400;
    for (const auto& item : m_dnsItems) {
        size_t m = item->domain.size();
        if (m > n)
            continue;
        size_t d = n - m;
        if ((d > 0 && host[d - 1] != '.') || strcasecmp(host + d, item->domain.c_str()) != 0)
            continue;
        if (!item->wideMatch) {
            if (d == 0) {
                chosen = item.get();
                break;
            }
        } else if (d < bestDistance) {
            bestDistance = d;
            chosen = item.get();
        }
    }
    if (!chosen)
        return "";
    return url.substr(0, hostStart) + chosen->address;
}

bool Svr::RequestServerTable() {
    CVQHttpClient* client = GetApiSocket();
    if (!client)
        return false;
    char url[128];
    std::snprintf(url, sizeof(url), "/rest/common/app_setting.ashx?ver=%d&client_version=%d", m_nVersion,
                  GetAppDelegateBase() ? GetAppDelegateBase()->GetClientVersion() : 0);
    return client->Request(url, this, httpresponse_selector(Svr::OnServerTableReply), nullptr, nullptr, true,
                           0, -1);
}

void Svr::OnServerTableReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0 || arraySize(reply, "settings") > kMaxTableEntries ||
        arraySize(reply, "path_map") > kMaxTableEntries) {
        if (!m_pOwner->IsSpecialLaunchMode())
            ShowRetryBox();
        return;
    }
    std::string path = SharePath(kTableFile);
    if (!reply->saveToFile(path.c_str()))
        m_pOwner->WriteRawLog("server table file not written: " + path + "\r\n");
    // Local additions come after the save: the file keeps the server's table only.
    MergeLocalTable(reply);
    ApplyServerTable(reply);
    ApplyDnsCache();
    m_pOwner->OnServerTableRefreshed();
}

void Svr::ShowRetryBox() {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.ShowMsgBox("@msg_getapisvr_error", nullptr, kRetryBoxFlags, this,
                       msgbox_selector(Svr::OnRetryBoxAnswer));
    dialogs.SetMsgBoxButtonText(this, vqAnswers::kOk, "@btntxt_retry");
}

void Svr::OnRetryBoxAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk)
        RequestServerTable();
}

void Svr::MergeLocalTable(vqJson* reply) {
    vqJson local;
    if (!local.loadFromFile(SharePath(kLocalTableFile).c_str()))
        return;
    for (vqJson* entry : objectsOf(&local, "path_map"))
        reply->insertObjectToArray(0, "path_map", entry->clone(), true);
    for (vqJson* entry : objectsOf(&local, "settings"))
        reply->appendObjectToArray("settings", entry->clone(), true);
}

std::string vqNetCheckDomain::UrlOf(const std::string& host) {
    return host.rfind("http", 0) == 0 ? host : "http://" + host;
}

void Svr::CollectAppDomains(std::vector<vqNetCheckDomain>* list, const std::string& displayName) const {
    for (const auto& item : m_items) {
        std::string url = vqNetCheckDomain::UrlOf(item->serverUrl);
        bool listed = std::any_of(list->begin(), list->end(), [&](const vqNetCheckDomain& line) {
            return strcasecmp(line.url.c_str(), url.c_str()) == 0;
        });
        if (!listed)
            list->push_back({url, displayName, 1});
    }
}

void Svr::SetSessionToken(std::shared_ptr<const vqSessionToken> token) {
    m_pSessionToken = std::move(token);
    // Never the client for outside pages: the token goes to the platform's own servers only.
    for (CVQHttpClient* client : {m_pApiSocket, m_pADSocket}) {
        if (client)
            client->UseSessionToken(m_pSessionToken);
    }
}

std::string Svr::GetSessionValue() const {
    return m_pSessionToken ? m_pSessionToken->Get() : std::string();
}

void Svr::DumpServerTable(std::string* out) const {
    char line[160];
    std::snprintf(line, sizeof(line), "App svr DnsCache Item count=%d\r\n",
                  static_cast<int>(m_dnsItems.size()));
    *out += line;
    for (const auto& item : m_dnsItems)
        item->Dump(out);
    std::snprintf(line, sizeof(line), "App svr Item count=%d\r\n", static_cast<int>(m_items.size()));
    *out += line;
    for (const auto& item : m_items) {
        std::snprintf(line, sizeof(line), "appid=%d\t\tserver:[", item->appId);
        *out += line + item->serverUrl + "]\t\tIP=[" + item->resolvedUrl + "]\t\tport=[" +
                std::to_string(item->port) + "]\r\n";
    }
    if (m_pRoot) {
        *out += "App Domain Info\r\n";
        m_pRoot->Dump(out, 0);
    }
}

CVQHttpClient* GetRunningApiClient() {
    AppDelegateBase* app = GetAppDelegateBase();
    vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
    return server ? server->GetApiSocket() : nullptr;
}
