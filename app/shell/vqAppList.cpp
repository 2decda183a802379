/*
 * Fetches the user's app list, keeps it as a file and turns it into app records. A server reply is
 * written to the file first and the records are then read back from it, so a list from the server
 * and one from disk take the same path. A rebuild collects the new app records aside, carries
 * state over from the old ones and only then swaps them in. For a server reply the order is
 * onServerList, onListRead, onRebuilt, then the change event.
 */
#include "app/shell/vqAppList.h"

#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/switches/vqClientSwitches.h"
#include "app/userlists/vqUserDataStores.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include <strings.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Gives up the list's own reference only; a record that others have retained lives on.
void releaseAll(std::vector<CAppInfo*>* apps) {
    for (CAppInfo* app : *apps)
        app->release();
    apps->clear();
}

// Binary mode keeps line ends as they are, which the byte comparison with the new list needs. A
// file that cannot be opened reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

vqAppList::~vqAppList() {
    releaseAll(&m_apps);
    if (m_pLobby)
        m_pLobby->release();
}

// Empty without an application object, which SaveAppListIfChanged treats as a failure to save.
std::string vqAppList::FilePath() const {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetUserShareDir() + "applist.json" : std::string();
}

// Collected anew for each rebuild. Without an application object the defaults stay.
vqAppRecordEnv vqAppList::MakeEnv() const {
    vqAppRecordEnv env;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return env;
    const char* scheme = app->GetAppNameById(CAppInfo::kLobbyId);
    env.scheme = scheme ? scheme : app->GetAppShortName();
    env.packageId = app->GetAppIdentifier();
    env.settings = app->GetShareSettings();
    env.hasClass = GetSessionDataServices().HasClassZones();
    // Holds a bare pointer to the application object, so the environment must not outlive it.
    env.isAllowed = [app](int appId) { return app->IsAppAllowed(appId); };
    env.shareDir = app->GetUserShareDir();
    // The cast gives null when the session services are of another type; updates then count as not
    // offered.
    auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
    env.packageUpdatesAllowed = stores && stores->Switches().IsUpdateOffered();
    // The flag above is fixed at the time of the rebuild; this one looks the stores up again at
    // each call, so it follows a switch that changes later.
    env.packageUpdatesAllowedNow = [] {
        auto* current = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
        return current && current->Switches().IsUpdateOffered();
    };
    env.diagnosticLog = app->GetLogs().IsFileLogOn();
    env.startBackgroundDownload = onBackgroundApp;
    if (vqJson* reader = env.settings ? env.settings->getObject("partnerreader", false) : nullptr)
        env.partnerReader = {reader->getString("marker", ""), reader->getString("package", ""),
                             reader->getString("scheme", ""), reader->getString("readerclass", "")};
    return env;
}

bool vqAppList::ReadAppList(bool fromServer, bool showWaiting) {
    if (!fromServer)
        return Rebuild();
    AppDelegateBase* app = GetAppDelegateBase();
    CVQHttpClient* api = app ? app->GetApiSvr()->GetApiSocket() : nullptr;
    if (!api)
        return true;
    if (showWaiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene("@readingapplist", cocos2d::ccWHITE,
                                                         cocos2d::ccBLACK);
    vqHttpParams form;
    form.add("client_ver", std::to_string(app->GetClientVersion()).c_str());
    form.add("clienttype", std::to_string(app->GetClientType()).c_str());
    // Stays empty when the settings have no "clientconfig"; the field is sent all the same.
    std::string config;
    if (vqJson* settings = app->GetShareSettings()) {
        if (vqJson* clientConfig = settings->getObject("clientconfig", false))
            clientConfig->toString(&config);
    }
    form.add("client_config", config.c_str());
    const std::string path = "/rest/user/subscribeapp/" + std::to_string(app->GetDeviceKind());
    api->PostForm(path.c_str(), this, httpresponse_selector(vqAppList::OnAppListReply), nullptr, true, &form);
    return true;
}

void vqAppList::OnAppListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    bool changed = false;
    if (!SaveAppListIfChanged(reply, &changed)) {
        ShowListError();
        return;
    }
    if (onServerList)
        onServerList();
    if (!Rebuild()) {
        ShowListError();
        return;
    }
    // The records are rebuilt even from an identical list, but the event goes out only when the
    // bytes on disk changed.
    if (changed)
        CGlobalEvent::Fire(vqEvents::kAppListChanged, nullptr, nullptr);
    // Set only here, once a server list is both saved and rebuilt; a rebuild from the file alone
    // does not count as loaded.
    m_bLoaded = true;
}

void vqAppList::ShowListError() const {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox("@error_getapplist", nullptr, kMsgBoxOk, nullptr, nullptr);
}

bool vqAppList::SaveAppListIfChanged(vqJson* list, bool* changed) {
    const std::string path = FilePath();
    std::string text;
    if (path.empty() || !list->toString(&text))
        return false;
    // The error code keeps exists() from throwing. A path that cannot be examined counts as
    // absent, and the write below decides the result.
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const std::string stored = readBytes(path);
        if (stored == text) {
            *changed = false;
            return true;
        }
        // A list that no longer parses stays beside its replacement for diagnosis.
        vqJson previous;
        if (!previous.parse(stored.c_str()))
            vq_copy_file(path.c_str(), (path + ".bad").c_str());
    }
    *changed = true;
    return vq_write_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

bool vqAppList::Rebuild() {
    vqJson document;
    if (!document.loadFromFile(FilePath().c_str()))
        return false;
    std::vector<vqJsonNode*>* entries = document.getArray("app");
    if (!entries)
        return false;
    const vqAppRecordEnv env = MakeEnv();
    std::vector<CAppInfo*> fresh;
    for (vqJsonNode* node : *entries) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CAppInfo* info = entry ? CAppInfo::create() : nullptr;
        // An entry that is no object, or that ParseJson refuses, is skipped; the others keep the
        // server's order.
        if (!info || !info->ParseJson(entry, env))
            continue;
        // This reference belongs to the list: it moves with the pointer into m_apps or m_pLobby
        // and is given up when the record is replaced.
        info->retain();
        if (info->m_nAppId == CAppInfo::kLobbyId) {
            // State has to be copied before the old lobby is released. On the first list there is
            // no old one and null is passed.
            info->CopyStateFrom(m_pLobby);
            if (m_pLobby)
                m_pLobby->release();
            m_pLobby = info;
        } else {
            fresh.push_back(info);
        }
    }
    // Without one app besides the lobby, the present apps stay in place.
    if (fresh.empty())
        return false;
    // This and the state copy below need the old records, so both come before releaseAll;
    // FindAppInfo still searches the old list here.
    DropChangedLogos(fresh);
    for (CAppInfo* info : fresh) {
        CAppInfo* old = FindAppInfo(info->m_nAppId);
        info->CopyStateFrom(old);
    }
    releaseAll(&m_apps);
    m_apps = std::move(fresh);
    // The document is local to this call, so the receiver must take what it needs before
    // returning.
    if (onListRead)
        onListRead(&document);
    if (onRebuilt)
        onRebuilt();
    return true;
}

// A logo cached under an app whose entry changed may be outdated.
void vqAppList::DropChangedLogos(const std::vector<CAppInfo*>& fresh) const {
    for (CAppInfo* info : fresh) {
        for (CAppInfo* old : m_apps) {
            // If app 20 had update time 100 and now has 200, the file behind "applogov18:20" is
            // deleted. With equal times, or with no old record, the cached logo stays. A file that
            // is not there is no error.
            if (old->m_nAppId != info->m_nAppId || old->m_nUpdateTime == info->m_nUpdateTime)
                continue;
            CResourceRef logo(("applogov18:" + std::to_string(info->m_nAppId)).c_str());
            std::error_code error;
            std::filesystem::remove(logo.GetLocalPath(), error);
            break;
        }
    }
}

// The first match in list order wins, and the lobby is looked at last. The pointer is not retained
// for the caller and may dangle after the next rebuild or Clear.
CAppInfo* vqAppList::FindAppInfo(int appId) const {
    for (CAppInfo* info : m_apps)
        if (info->m_nAppId == appId)
            return info;
    return m_pLobby && m_pLobby->m_nAppId == appId ? m_pLobby : nullptr;
}

CAppInfo* vqAppList::FindAppInfoByPackage(const char* packageName, const char* address) const {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!packageName && app)
        packageName = app->GetAppNameById(CAppInfo::kLobbyId);
    if (!packageName)
        return nullptr;
    for (CAppInfo* info : m_apps) {
        if (strcasecmp(info->m_strPackage.c_str(), packageName) != 0)
            continue;
        if (!address)
            return info;
        const std::string& uri = info->GetRawLaunchURI();
        size_t start = uri.find("://");
        start = start == std::string::npos ? 0 : start + 3;
        size_t end = uri.find_first_of("/?", start);
        if (strcasecmp(uri.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str(),
                       address) == 0)
            return info;
    }
    return nullptr;
}

void vqAppList::Clear() {
    releaseAll(&m_apps);
    // IsLoaded() stays false from here until the next server list has been processed.
    m_bLoaded = false;
}
