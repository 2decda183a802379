#include "app/AppDelegateBase.h"
#include "base/vqEdition.h"

#include "app/accounts/vqLoginTokenSeal.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqApiSvr.h"
#include "app/services/vqAppObjectServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqAdServices.h"
#include "app/start/vqCommandLine.h"
#include "app/start/vqLaunchOptions.h"
#include "runtime/CPlatformInterface.h"
#include "app/public/vqUserDatabaseServices.h"
#include "runtime/vqWebViewServices.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpConnect.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "os/Process.h"
#include "os/SingleInstance.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTraceRedaction.h"
#include "ui/common/vqLabelCache.h"

#include <curl/curl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

using namespace cocos2d;

namespace {

AppDelegateBase* g_appDelegate = nullptr;

// Fired on the global bus when the client is about to quit.

// Package identifiers of the family's client apps by short name.
struct PackageId {
    const char* shortName;
    const char* packageId;
};
constexpr PackageId kPackageIds[] = {
    {"vqteacher", "dar.od.vqshell.teacher"},
    {"vqstudent", "dar.od.vqshell.student"},
    {"vqteacher_hz", "dar.od.vqshell.teacher.hz"},
    {"vqstudent_hz", "dar.od.vqshell.student.hz"},
    {"vqlive", "dar.od.vqlive"},
    {"vqscript", "dar.od.vqscript"},
};

}  // namespace

AppDelegateBase* GetAppDelegateBase() {
    return g_appDelegate;
}

AppDelegateBase::AppDelegateBase() : m_pScreenState(std::make_unique<vqAppScreenState>(*this)) {
    g_appDelegate = this;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_nSessionStartTime = std::time(nullptr);
    InitCurl();
    // The engine reads through the file layer, in-memory files included.
    vq_mem_file_init();
    cocos2dInitMemFile(&m_fileAccess);
    cocos2dExtensionInitMemFile(&m_fileAccess);
}

// libcurl counts its initialisations, so this pair stays balanced beside the HTTP layer's own.
void AppDelegateBase::InitCurl() {
    m_bCurlReady = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    if (!m_bCurlReady) {
        CCLog("lib curl init error!!");
        return;
    }
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    auto text = [](const char* value) { return value ? value : ""; };
    CCLogDetail("libcurl Ver=%s host=%s ssl Ver=%s libzVer=%s sshver=%s ares enabled=%s", text(info->version),
                text(info->host), text(info->ssl_version), text(info->libz_version),
                text(info->libssh_version), (info->features & CURL_VERSION_ASYNCHDNS) ? "true" : "false");
}

// Each step lets go of what the later ones no longer need; the launch delegate stays until it has released
// its own clients, and the user database closes only after every client that could still write to it.
AppDelegateBase::~AppDelegateBase() {
    m_pAppMarket.reset();
    CCLogDetail("AppDelegateBase::~AppDelegateBase .....");
    if (CCDirector::hasSharedDirector())
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    m_logs.ArchiveLogs();

    // The session's stores let go of their requests before the clients stop; then the session's clients
    // stop and, when the launch mode uses them, the adverts go.
    if (m_pSession)
        m_pSession->CloseStores();
    AppDelegateBase::ResetSession();
    m_nSessionEndTime = std::time(nullptr);
    AppDelegateBase::CancelRequestsOf(this);
    ReleaseClients();
    m_speech.Release();
    m_pSession.reset();
    m_pShareSettings.reset();
    m_clientReports.DropShareAnalysis();
    m_pDynamicResources.reset();
    m_pReloginClient.reset();
    m_pKeyValueStore.reset();
    m_pApiSvr.reset();

    if (m_pLaunchDelegate) {
        m_pLaunchDelegate->ReleaseClients();
        m_pLaunchDelegate->release();
        m_pLaunchDelegate = nullptr;
    }
    m_pDirMng.reset();

    vqHttpClients::WaitForKeptClients();
    GetUserDatabaseServices().Close();
    vqHttpConnect::releaseShare();
    // libcurl may not be cleaned up under a worker that is still in a transfer.
    if (m_bCurlReady && !HasLiveHttpWorkers())
        curl_global_cleanup();
    m_defaultUserLogo = DefaultLogo();
    m_defaultGroupLogo = DefaultLogo();

    // The engine gets its own touch dispatcher and file access back.
    if (CCDirector::hasSharedDirector() && CCDirector::sharedDirector()->getDelegate() == this)
        CCDirector::sharedDirector()->setDelegate(nullptr);
    m_touchDispatcher.drop();
    // The picture loader reads through the file access that goes now: its running read ends first.
    CCTextureCache::sharedTextureCache()->removeAllAsyncLoads();
    cocos2dInitMemFile(nullptr);
    cocos2dExtensionInitMemFile(nullptr);
    if (m_pServices)
        m_pServices->DetachApp();
    if (g_appDelegate == this)
        g_appDelegate = nullptr;
}

void AppDelegateBase::applicationWillTerminate() {
    // The engine is still up here; pictures still loading are not wanted any more.
    CCTextureCache::sharedTextureCache()->removeAllAsyncLoads();
    ClearLabelCache();
    ResetSession();
    GetWebViewServices().CloseWebView(0);
    m_touchDispatcher.drop();
    ReleaseClients();
}

int AppDelegateBase::GetWindowIconId() {
    return m_pLaunchDelegate ? m_pLaunchDelegate->GetWindowIconId() : 0;
}

int AppDelegateBase::GetSmallIconId() {
    return m_pLaunchDelegate ? m_pLaunchDelegate->GetSmallIconId() : -1;
}

const char* AppDelegateBase::GetWindowTitle() {
    return m_pLaunchDelegate ? m_pLaunchDelegate->GetWindowTitle() : "";
}

const char* AppDelegateBase::GetWindowClassName() {
    return m_pLaunchDelegate ? m_pLaunchDelegate->GetWindowClassName() : "";
}

bool AppDelegateBase::OnEngineIdle() {
    GetReturnBufs().DrainReturnBufs();
    ServeSingleInstance();
    m_startUris.StepStartUri();
    GetWebViewServices().Step();
    m_browserStart.Step(GetPlatformInterface(), CCDirector::sharedDirector()->getTotalFrames());
    return m_nLaunchState >= kLaunchStateLocalDocuments;
}

void AppDelegateBase::ServeSingleInstance() {
    if (!m_pSingleInstance)
        return;
    os::SingleInstance::Events events = m_pSingleInstance->serve();
    pid_t sender = 0;
    std::string text = m_pSingleInstance->takeCommandText(&sender);
    if (!text.empty()) {
        const bool parent = sender > 0 && sender == GetLaunchingParentPid();
        m_startUris.SetStartUri(text, parent ? vqUriSource::LaunchingParent : vqUriSource::Outside);
        CCLog("AppDelegateBase::OnEngineIdle pending URI=%s", vqLogSafe(text).c_str());
    }
    if (events.raise || !text.empty()) {
        if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView())
            view->showWindow(true);
    }
    if (events.quit)
        QuitApp();
}

const char* AppDelegateBase::GetAppNameById(int) {
    return nullptr;
}

std::unique_ptr<vqJson> AppDelegateBase::ParseLaunchOptions(const char* text) {
    return vqParseLaunchOptions(text);
}

std::unique_ptr<vqJson> AppDelegateBase::ReadLaunchOptions() {
    if (auto options = ParseLaunchOptions(vqGetLaunchText().c_str())) {
        vqClearLaunchText();
        return options;
    }
    if (m_pShareSettings) {
        if (vqJson* stored = m_pShareSettings->getObject("launchoptions", false))
            return std::unique_ptr<vqJson>(stored->clone());
    }
    std::string platformOptions = GetPlatformInterface().GetLaunchOptions();
    if (!platformOptions.empty())
        return ParseLaunchOptions(platformOptions.c_str());
    return nullptr;
}

AppLaunchDelegate* AppDelegateBase::CreateLaunchDelegate(vqJson* options) {
    return AppLaunchDelegate::Create(options);
}

void AppDelegateBase::SetLaunchState(int state) {
    if (state == kLaunchStateLaunchLogin && !m_launchQuestions.WaitsForLaunchLogin())
        state = kLaunchStateFinish;
    m_nLaunchState = state;
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnLaunchStateChanged(state);
}

bool AppDelegateBase::RestartLaunch() {
    SetLaunchState(kLaunchStateFinish);
    ContinueLaunch();
    return true;
}

void AppDelegateBase::OnPlatformReady() {
    if (m_nLaunchState != kLaunchStatePlatformReady)
        return;
    SetLaunchState(kLaunchStateSettings);
    ContinueLaunch();
}

void AppDelegateBase::SetFirstRunInSystem(bool flag) {
    m_bFirstRunInSystem = flag;
    if (!m_pShareSettings)
        return;
    m_pShareSettings->setInt("firstruninsystem", flag ? 0 : m_nClientVersion);
    SaveShareSettings();
}

void AppDelegateBase::SetStorageReadOnly(bool readOnly) {
    m_bStorageReadOnly = readOnly;
    vq_mem_file_init();
    vq_set_file_mode(readOnly ? 2 : 0);
}

void AppDelegateBase::ChangeToExeDir() {
    std::string folder = os::Process::executableFolder().string();
    if (folder.empty() || chdir(folder.c_str()) != 0)
        CCLog("this program can not run at root dir");
}

void AppDelegateBase::QuitApp() {
    CGlobalEvent::Fire(vqEvents::kQuitting, nullptr, nullptr);
    // Nothing more reaches the servers or a document view's handlers; the rest goes with this object.
    m_touchDispatcher.drop();
    ReleaseClients();
    CCDirector::sharedDirector()->end();
}

std::string AppDelegateBase::GetPackageIdOfApp(const char* appName) {
    if (!appName)
        return std::string();
    if (strcasecmp(appName, "vqshell") == 0)
        return GetAppIdentifier();
    if (strcasecmp(appName, "http") == 0)
        return "http";
    for (const PackageId& row : kPackageIds) {
        if (strcasecmp(appName, row.shortName) == 0)
            return row.packageId;
    }
    return std::string();
}

void AppDelegateBase::LoadTextTables() {
    if (vqGetTextTables())
        return;
    std::vector<std::uint8_t> bytes;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->getFileBytes(files->fullPathForFilename("936.res"), bytes) || bytes.empty())
        return;
    vqSetTextTables(vqParseTextTables(std::string(bytes.begin(), bytes.end())));
}

void AppDelegateBase::SetAdPersonalRecommend(bool on) {
    if (vqEdition::IsParent())
        return;
    m_bPersonalisedAd = on;
    if (!m_pShareSettings)
        return;
    m_pShareSettings->setBool("adPersonalRecommend", on);
    SaveShareSettings();
}

bool AppDelegateBase::SaveShareSettings() {
    if (!m_pShareSettings || !m_pDirMng)
        return false;
    std::string text;
    if (!vqLoginTokenSeal(GetProtector()).TextForDisk(*m_pShareSettings, &text))
        return false;
    // The document holds the user record and the sealed login token: readable by this user only.
    const std::string& path = m_pDirMng->GetShareSettingsFile();
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

bool AppDelegateBase::CheckStorageWritable() {
    if (!m_pDirMng)
        return false;
    constexpr int kValues = 8192;
    std::vector<int> buffer(kValues);
    for (int& value : buffer)
        value = std::rand();
    std::string path = m_pDirMng->GetRoot() + "tmp.dat";
    constexpr int64_t kBytes = kValues * sizeof(int);
    bool same = false;
    if (vq_write_file(path.c_str(), buffer.data(), kBytes)) {
        int64_t size = 0;
        char* back = vq_read_file(path.c_str(), &size, 0, 0, 0, 0);
        same = back && size == kBytes && std::memcmp(back, buffer.data(), kBytes) == 0;
        std::free(back);
    }
    vq_remove(path.c_str());
    return same;
}

const char* AppDelegateBase::GetLoginName() const {
    const CUserLoginInfo* user = m_pSession ? m_pSession->GetUser() : nullptr;
    return user ? user->m_strLoginName.c_str() : "";
}

bool AppDelegateBase::IsTeacherRole() const {
    const CUserLoginInfo* user = m_pSession ? m_pSession->GetUser() : nullptr;
    int role = user ? user->m_nUserRole : 0;
    return role != 1 && role != 2;
}

vqLaunchQuestions::Host AppDelegateBase::MakeLaunchQuestionsHost() {
    vqLaunchQuestions::Host host;
    host.mode = [this] { return m_pLaunchDelegate; };
    host.storageReadOnly = [this] { return m_bStorageReadOnly; };
    host.paymentsSwitch = [this] { return GetAppSwitches().paymentsEnabled; };
    host.deviceKind = [this] { return m_nDeviceKind; };
    return host;
}

vqLogoNotices::Host AppDelegateBase::MakeLogoNoticesHost() {
    vqLogoNotices::Host host;
    host.apiClient = [this] { return m_pApiSvr ? m_pApiSvr->GetApiSocket() : nullptr; };
    host.signedInUser = [this](int* userId) {
        CUserLoginInfo* user = IsLoggedIn() ? GetLoginUserInfo() : nullptr;
        if (user)
            *userId = user->m_nUserID;
        return user != nullptr;
    };
    host.boxOwner = this;
    return host;
}

vqBuiltInReturnBufs::Host AppDelegateBase::MakeBuiltInReturnBufsHost() {
    vqBuiltInReturnBufs::Host host;
    host.accepts = [this](int type, int code, int length) { return AcceptsReturnBuf(type, code, length); };
    host.launchDelegate = [this] { return m_pLaunchDelegate; };
    host.adPushCallback = [this](const char* jsonText) { m_adReports.PostAdPushCallback(jsonText); };
    host.platformReady = [this] { OnPlatformReady(); };
    host.launchCommand = [this](int command, const char* data) { return HandleLaunchCommand(command, data); };
    host.startUris = [this]() -> vqStartUris& { return m_startUris; };
    host.apiClient = [this] { return GetApiSvr()->GetApiSocket(); };
    return host;
}

vqAdReports::Host AppDelegateBase::MakeAdReportsHost() {
    vqAdReports::Host host;
    host.adClient = [this] { return GetApiSvr()->GetADSocket(); };
    host.deviceKind = [this] { return m_nDeviceKind; };
    return host;
}

vqChatSettings::Host AppDelegateBase::MakeChatSettingsHost() {
    vqChatSettings::Host host;
    host.userSettings = [this] { return GetUserSettings(); };
    host.saveUserSettings = [this] { SaveUserSettings(); };
    host.sessionPending = [this] { return IsSessionPending(); };
    host.now = [this] { return Now(); };
    return host;
}

vqClientReports::Host AppDelegateBase::MakeClientReportsHost() {
    vqClientReports::Host host;
    host.apiClient = [this] { return GetApiSvr()->GetApiSocket(); };
    host.dirs = [this] { return m_pDirMng.get(); };
    host.userId = [this] { return IsLoggedIn() && GetLoginUserInfo() ? GetLoginUserInfo()->m_nUserID : 0; };
    host.now = [this] { return Now(); };
    return host;
}

std::string AppDelegateBase::GetRootDir() const {
    return m_pDirMng ? m_pDirMng->GetRoot() : std::string();
}
std::string AppDelegateBase::GetShareDir() const {
    return m_pDirMng ? m_pDirMng->GetShare() : std::string();
}
std::string AppDelegateBase::GetUserShareDir() const {
    return m_pDirMng ? m_pDirMng->GetShareUser() : std::string();
}
std::string AppDelegateBase::GetUserDataDir() const {
    return m_pDirMng ? m_pDirMng->GetData() : std::string();
}
std::string AppDelegateBase::GetUserTmpDir() const {
    return m_pDirMng ? m_pDirMng->GetTmp() : std::string();
}
std::string AppDelegateBase::GetDownloadDir() const {
    return m_pDirMng ? m_pDirMng->GetDownload() : std::string();
}
std::string AppDelegateBase::GetGroupDir() const {
    return m_pDirMng ? m_pDirMng->GetGroup() : std::string();
}
std::string AppDelegateBase::GetAgreementDir() const {
    return m_pDirMng ? m_pDirMng->GetAgreement() : std::string();
}
std::string AppDelegateBase::GetLoginUserDir() const {
    return m_pDirMng ? m_pDirMng->GetLoginUser() : std::string();
}

bool AppDelegateBase::NeedsImageShrink(int width, int height) const {
    if (m_nImageLimitMode == 1)
        return m_nImageLimit < std::min(width, height);
    if (m_nImageLimitMode == 0)
        return m_nImageLimit < width || m_nImageLimit < height;
    return false;
}

float AppDelegateBase::GetImageShrinkScale(int width, int height) const {
    if (m_nImageLimitMode == 1)
        return static_cast<float>(m_nImageLimit) / std::min(width, height);
    if (m_nImageLimitMode == 0)
        return static_cast<float>(m_nImageLimit) / std::max(width, height);
    return 1.0f;
}

void AppDelegateBase::SetImageLimit(int limit, int mode) {
    m_nImageLimit = limit;
    m_nImageLimitMode = mode;
}
