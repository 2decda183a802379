#include "app/shell/vqShellObject.h"

#include "app/public/vqChatRecordServices.h"
#include "app/shell/vqUserChatStore.h"
#include "base/vqEdition.h"

#include "app/public/vqContactsServices.h"
#include "app/public/vqTeachToolServices.h"

#include "app/AppDelegateBase.h"
#include "app/appgroups/vqAppGroups.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppBadges.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqAppUpdateVersionInfo.h"
#include "app/shell/vqParentVersionInfo.h"
#include "app/shell/vqBackgroundDownloadApp.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqLaunchScene.h"
#include "app/public/vqLaunchTypes.h"
#include "app/shell/vqNewsTips.h"
#include "app/shell/vqShellSession.h"
#include "base/vqFileSystem.h"
#include "app/switches/vqClientSwitches.h"
#include "app/userlists/vqUserDataStores.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"

#include <ctime>
#include <string>

namespace {

constexpr int64_t kBadgeKeepSeconds = 86400;
constexpr int64_t kUpdateCheckSeconds = 1800;

// The server may keep badges for another time.
int64_t badgeKeepSeconds() {
    auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices());
    return stores ? stores->Switches().RedDotDelay() : kBadgeKeepSeconds;
}

}  // namespace

vqShellObject::vqShellObject()
    : m_pAppList(new vqAppList()),
      m_pNewsTips(new vqNewsTips(*m_pAppList, [this] { return Now(); })),
      m_pShareNotice(new CShareNotice()),
      m_pChatNotice(new CWeChatNotice()),
      m_pFriendlistNotice(new CFriendlistNotice()) {
    m_pAppList->onRebuilt = [this] { OnAppListRebuilt(); };
    m_pFriendlistNotice->onRequestAdded = [] { GetContactsServices().RefreshNewFriends(); };
    m_pAppList->onListRead = [](vqJson* list) {
        if (auto* stores = dynamic_cast<vqSessionDataStores*>(&GetSessionDataServices()))
            stores->AppGroups().LoadMyAppList(list);
    };
    m_pAppList->onBackgroundApp = [this](CAppInfo* info) { StartBackgroundDownload(info); };
    m_pAppList->onServerList = [this] { CheckUpdateEvery(kUpdateCheckSeconds); };
}

vqShellObject::~vqShellObject() {
    StopBackgroundDownloads();
    CloseSessionConnections();
    // Answers still on their way find no one.
    AppDelegateBase* app = GetAppDelegateBase();
    if (app)
        app->CancelRequestsOf(m_pNewsTips);
    if (m_pUpdateInfo) {
        if (app)
            app->CancelRequestsOf(m_pUpdateInfo);
        m_pUpdateInfo->release();
    }
    if (m_pParentVersion) {
        if (app)
            app->CancelRequestsOf(m_pParentVersion);
        m_pParentVersion->release();
    }
    m_pNewsTips->release();
    m_pAppList->release();
    m_pFriendlistNotice->release();
    m_pChatNotice->release();
    m_pShareNotice->release();
}

bool vqShellObject::RunURI(const char* uri) {
    return RunURIFrom(uri, vqUriOrigin::Program);
}

bool vqShellObject::LaunchTeachTool() {
    return GetTeachToolServices().Launch();
}

bool vqShellObject::RunURIFrom(const char* uri, vqUriOrigin origin) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->RunURIFrom(uri, origin);
}

bool vqShellObject::ParseAppLink(const std::string& uri, int* appId, std::string* id) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->ParseAppUri(uri.c_str(), appId, id);
}

bool vqShellObject::StartAppById(int appId, bool preload) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && (preload ? app->PreloadAppById(appId) : app->StartAppById(appId, true));
}

void vqShellObject::CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) {
    if (auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase()))
        app->CheckLiveStreamer(caller, callback);
    else
        (caller->*callback)(-1, 0);
}

bool vqShellObject::SendGroupNotify(int target, bool isZone, int groupId, int tag) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->SendGroupNotify(target, isZone, groupId, tag, nullptr);
}

bool vqShellObject::SendFriendNotify(int target, int begId, int userId, int tag, const char* msg) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->SendFriendNotify(target, begId, userId, tag, msg);
}

std::vector<vqFriendNotice> vqShellObject::GetFriendNotices() {
    std::vector<vqFriendNotice> notices;
    for (const CFriendlistNotice::Request& request : m_pFriendlistNotice->GetRequests())
        notices.push_back({request.userId, request.requestId, request.labelId, request.message});
    return notices;
}

void vqShellObject::ClearFriendNotices() {
    m_pFriendlistNotice->Reset();
}

bool vqShellObject::OpenCustomerService() {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->OpenCustomerService();
}

void vqShellObject::OpenSessionConnections() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !app->IsLoggedIn())
        return;
    if (!m_pSession) {
        m_pSession = new vqShellSession(*app);
        m_pSession->onMessage = [this](CJsonMsg* message) { OnIMMsg(message); };
    }
    m_pSession->Open();
}

// The session object goes with its connections: the next session may belong to another application
// object and always to another user.
void vqShellObject::CloseSessionConnections() {
    if (!m_pSession)
        return;
    vqShellSession* session = m_pSession;
    m_pSession = nullptr;
    session->Close();
    session->release();
}

void vqShellObject::ResumeSession(bool rereadNotices) {
    if (m_pSession)
        m_pSession->Resume();
    AppDelegateBase* app = GetAppDelegateBase();
    if (rereadNotices && app)
        ReplayStoredNotices(app->GetUserShareDir());
}

bool vqShellObject::ShowHomePage() {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    return app && app->SwitchHomeTab(0);
}

bool vqShellObject::PrepareMainScene() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return false;
    m_pNewsTips->ResetPollTime();
    vqOpenUserChatStore(*app);
    const std::string shareDir = app->GetUserShareDir();
    return m_pShareNotice->Load(shareDir) && m_redFlowerNotice.Load(shareDir) &&
           m_pFriendlistNotice->Load(shareDir) && m_classMomentNotice.Load(shareDir);
}

void vqShellObject::OnFrameTick() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    // The parent program checks for updates elsewhere; it saves its chat record store when it changed.
    if (vqEdition::IsParent())
        GetChatRecordServices().SaveStore();
    else
        CheckUpdateEvery(kUpdateCheckSeconds);
    m_pNewsTips->Poll();
    if (m_pBackgroundDownloads)
        m_pBackgroundDownloads->Update();
}

void vqShellObject::CheckUpdateEvery(int64_t seconds) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    if (vqEdition::IsParent()) {
        if (!m_pParentVersion)
            m_pParentVersion = new vqParentVersionInfo(*m_pShareNotice, [this] { return Now(); });
        m_pParentVersion->Check(seconds);
        return;
    }
    if (!m_pUpdateInfo)
        m_pUpdateInfo = new vqAppUpdateVersionInfo(app->GetClientType(), app->GetDeviceKind(), *m_pShareNotice,
                                                   [this] { return Now(); });
    m_pUpdateInfo->Refresh(seconds);
}

void vqShellObject::CheckAppUpdate(int seconds) {
    CheckUpdateEvery(seconds);
}

int vqShellObject::GetNewestVersion() {
    if (vqEdition::IsParent())
        return m_pParentVersion ? m_pParentVersion->GetVersion() : 0;
    return m_pUpdateInfo ? m_pUpdateInfo->GetCurVersion() : 0;
}

bool vqShellObject::StartBackgroundDownload(CAppInfo* info) {
    AppDelegateBase* app = GetAppDelegateBase();
    AppLaunchDelegate* mode = app ? app->GetLaunchDelegate() : nullptr;
    if (!app || (mode && !mode->CanStartApps()))
        return true;
    if (!m_pBackgroundDownloads) {
        vqBackgroundDownloadApp::Env env;
        env.isListLoaded = [this] { return m_pAppList->IsLoaded(); };
        env.findApp = [this](int appId) { return m_pAppList->FindAppInfo(appId); };
        env.now = [this] { return Now(); };
        env.installedVersion = [](const std::string& uri) {
            AppDelegateBase* current = GetAppDelegateBase();
            return current ? current->GetInstalledAppVersion(uri) : -1;
        };
        m_pBackgroundDownloads = new vqBackgroundDownloadApp(std::move(env));
    }
    return m_pBackgroundDownloads->AddApp(info);
}

void vqShellObject::StopBackgroundDownloads() {
    if (!m_pBackgroundDownloads)
        return;
    vqBackgroundDownloadApp* downloads = m_pBackgroundDownloads;
    m_pBackgroundDownloads = nullptr;
    downloads->Clear();
    downloads->release();
}

void vqShellObject::PollNewsTips() {
    m_pNewsTips->Poll();
}

bool vqShellObject::IsUpdateRequired() {
    AppDelegateBase* app = GetAppDelegateBase();
    return m_pUpdateInfo && app && app->GetClientVersion() < m_pUpdateInfo->GetMinVersion();
}

std::string vqShellObject::GetInstallUrl() {
    if (vqEdition::IsParent())
        return m_pParentVersion ? m_pParentVersion->GetInstallUrl() : std::string();
    return m_pUpdateInfo ? m_pUpdateInfo->GetInstallUrl() : std::string();
}

void vqShellObject::ResetShellSession() {
    StopBackgroundDownloads();
    CloseSessionConnections();
    // Nothing of this user is filed, counted or shown for the next.
    GetChatRecordServices().CloseStore();
    m_pAppList->Clear();
    m_pShareNotice->Forget();
    m_redFlowerNotice.Forget();
    m_pFriendlistNotice->Forget();
    m_classMomentNotice.Forget();
}

void vqShellObject::ReadAppList(bool fromServer, bool showWaiting) {
    m_pAppList->ReadAppList(fromServer, showWaiting);
}

CAppInfo* vqShellObject::FindAppInfo(int appId) {
    return m_pAppList->FindAppInfo(appId);
}

std::vector<CAppInfo*> vqShellObject::GetAppInfos() {
    return m_pAppList->GetApps();
}

const char* vqShellObject::GetAppName(int appId) {
    CAppInfo* info = m_pAppList->FindAppInfo(appId);
    return info ? info->m_strName.c_str() : nullptr;
}

std::string vqShellObject::GetAppPackage(const char* name) {
    CAppInfo* info = name ? m_pAppList->FindAppInfoByPackage(name, nullptr) : nullptr;
    return info ? info->m_strPackage : std::string();
}

CReminderObject* vqShellObject::GetHomeCounter(int kind) {
    switch (kind) {
        case kChatCounter: {
            // The parent program counts the chats its own record store keeps.
            CReminderObject* store =
                vqEdition::IsParent() ? GetChatRecordServices().GetStoreTotal() : nullptr;
            return store ? store : m_pChatNotice;
        }
        case kContactsCounter:
            return m_pFriendlistNotice;
        case kShareCounter:
            return m_pShareNotice;
        default:
            return nullptr;
    }
}

int vqShellObject::GetMomentsCount() {
    return m_pShareNotice->GetInteractionCount();
}

int vqShellObject::GetNewVersionCount() {
    return m_pShareNotice->GetOtherCount();
}

void vqShellObject::OnNoticeBuf(const char* text, int length) {
    vqJson message;
    if (text && length > 0 && message.parse(text)) {
        OnNoticeMsg(&message, false);
        return;
    }
    cocos2d::CCLog("FromJsonBuf error: %s, %d", text ? text : "", length);
    AppDelegateBase* app = GetAppDelegateBase();
    if (app && text && length > 0)
        vq_write_file((app->GetRootDir() + "error.txt").c_str(), text, length);
}

void vqShellObject::PostImNotice(const char* kind, const char* text) {
    if (auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase()))
        app->OnSocketNotice(kind, text);
}

bool vqShellObject::ClaimSysNotice(vqJson* message) {
    auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase());
    if (!app || !message || !app->IsSysNoticeMsg(message))
        return false;
    // A system notice is never a chat record, also when its content is one the shell does not act on.
    app->HandleChatMessage(message);
    return true;
}

void vqShellObject::OnNoticeMsg(vqJson* message, bool fromStore) {
    if (auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase()))
        app->OnNoticeMsg(message, fromStore);
}

void vqShellObject::OnIMMsg(CJsonMsg* message) {
    if (auto* app = dynamic_cast<AppDelegate*>(GetAppDelegateBase()))
        app->OnIMMsg(message);
}

int64_t vqShellObject::Now() {
    return std::time(nullptr);
}

void vqShellObject::OnAppListRebuilt() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    const std::string shareDir = app->GetUserShareDir();
    vqAppBadges::RestoreAppBadges(m_pAppList->GetApps(), shareDir, Now(), badgeKeepSeconds());
    ReplayStoredNotices(shareDir);
}

void vqShellObject::ReplayStoredNotices(const std::string& shareDir) {
    vqAppBadges::CheckNotice(shareDir, [this](vqJson* message) { OnNoticeMsg(message, true); });
}

cocos2d::CCScene* vqShellObject::CreateWaitingScene(int launchType) {
    vqLaunchType mode = vqLaunchTypes::Find(launchType);
    vqLaunchScene* waiting = mode.makeWaitingScene ? mode.makeWaitingScene() : nullptr;
    if (!waiting)
        return nullptr;
    cocos2d::CCScene* holder = cocos2d::CCScene::create();
    holder->addChild(waiting);
    return holder;
}
