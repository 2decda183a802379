#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"

#include "base/vqRollTaskRegistry.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqLabelCache.h"
#include "ui/scene/vqAdServices.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/content/CLCVideo.h"

using namespace cocos2d;

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kFiveSeconds = 5.0f;
constexpr int64_t kAppOptionsRefreshSeconds = 3600;
constexpr int64_t kSecondTickAfterSeconds = 60;
constexpr int kLobbyAppId = 11;

// Global events of the window's state.

const char* YesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void AppDelegateBase::StartFrameTick() {
    m_fFiveSeconds = 0;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(AppDelegateBase::OnFrameTick), this, kTickSeconds, false);
}

void AppDelegateBase::OnFrameTick(float seconds) {
    // What was handed over for release since the last tick goes now.
    m_deferredReleases.ReleaseAll();
    m_windowShape.TickRotatePrompt(seconds);
    TickLaunchModeAndAds(seconds);
    m_windowShape.TickSurfaceChanges();
    if (IsLoggedIn())
        TickLoggedIn();
    vq_roll_tasks();
    m_builtInBufs.OnTick();
    TickEveryFiveSeconds(seconds);
}

bool AppDelegateBase::UsesAds() {
    return !m_pLaunchDelegate || m_pLaunchDelegate->UsesLaunchAd();
}

void AppDelegateBase::TickLaunchModeAndAds(float seconds) {
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnTick(seconds);
    if (UsesAds())
        GetAdServices().Tick(seconds);
}

void AppDelegateBase::RefreshAppOptions() {
    m_nAppOptionsTime = Now();
    GetSessionDataServices().RefreshAppOptionsAndAds();
}

void AppDelegateBase::TickLoggedIn() {
    vqSessionDataServices& session = GetSessionDataServices();
    int64_t now = Now();
    if (m_nAppOptionsTime > 0 && now - m_nAppOptionsTime > kAppOptionsRefreshSeconds)
        RefreshAppOptions();
    if (m_nTaskMessageTime > 0 && now - m_nTaskMessageTime >= 1) {
        m_nTaskMessageTime = 0;
        session.RequestTaskMessages();
    }
    session.SendQueuedUploadNotices();
    bool needsCredentials = false;
    {
        CAutoLock guard(*this);
        needsCredentials = session.NeedsStorageCredentials();
    }
    if (needsCredentials)
        session.FetchStorageCredentials();
    m_clientReports.UploadPageActivity();
    ShowOnlineTimeTip();
}

bool AppDelegateBase::ShowOnlineTimeTip() {
    if (!m_launchQuestions.AllowsOnlineTimeTip() || !IsEyeProtectionOn())
        return true;
    int64_t now = Now();
    // Never stamped yet: the time online counts from the first tick of the login, not from 1970.
    if (m_nLastActiveTime == 0) {
        m_nLastActiveTime = now;
        return false;
    }
    return m_onlineTimeTip.ShowDue(now - m_nLastActiveTime);
}

void AppDelegateBase::TickEveryFiveSeconds(float seconds) {
    m_fFiveSeconds += seconds;
    if (m_fFiveSeconds < kFiveSeconds)
        return;
    m_fFiveSeconds = 0;
    GetUserDatabaseServices().FlushChangedTables();
    int64_t now = Now();
    if (m_nFirstTickTime == 0)
        m_nFirstTickTime = now;
    if (now - m_nFirstTickTime > kSecondTickAfterSeconds)
        OnTick2();
    m_logs.FlushLogs();
}

void AppDelegateBase::applicationDidEnterBackground() {
    if (m_pLaunchDelegate && !m_pLaunchDelegate->HandlesBackground())
        return;
    CCLog("-------------------AppDelegateBase::applicationDidEnterBackground ...-------------------");
    if (!IsLaunchComplete())
        return;
    GetWebViewServices().SendEventToTopPage("background", nullptr);
    CGlobalEvent::Fire(vqEvents::kEnteredBackground, nullptr, nullptr);
    StampActivityTimes();
    CCDirector* director = CCDirector::sharedDirector();
    director->stopAnimation();
    CLCVideo::CloseAllVideo();
    m_bInForeground = false;
    UpdateDrawState();
    applicationWillPause();
    ClearLabelCache();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    GetSessionDataServices().ReleaseAreaTree();
    if (UsesAds())
        GetAdServices().NoteBackground();
}

void AppDelegateBase::applicationWillEnterForeground() {
    CCLog("------------------- AppDelegateBase::applicationWillEnterForeground ...-------------------");
    if ((m_pLaunchDelegate && !m_pLaunchDelegate->HandlesBackground()) || !IsLaunchComplete())
        return;
    CCDirector::sharedDirector()->startAnimation();
    CLCVideo::RecoverAllVideo();
    m_bInForeground = true;
    UpdateDrawState();
    GetWebViewServices().SendEventToTopPage("foreground", nullptr);
    m_nLastActiveTime = Now();
    if (UsesAds())
        GetAdServices().NoteForeground();
    applicationWillResume();
}

void AppDelegateBase::SetHttpClientsPaused(bool paused) {
    if (m_pReloginClient)
        m_pReloginClient->SetPaused(paused);
    if (m_pApiSvr)
        m_pApiSvr->SetClientsPaused(paused);
}

void AppDelegateBase::PauseBackgroundWriters(bool paused) {
    // The clients stay paused while the whole application is.
    SetHttpClientsPaused(paused || m_bPaused);
    CBackgroundThread* transfers = CBackgroundThread::GetInstance();
    if (!transfers || !transfers->IsRunning())
        return;
    if (paused)
        transfers->Pause();
    else
        transfers->Start(false);
}

bool AppDelegateBase::AreBackgroundWritersIdle() {
    CBackgroundThread* transfers = CBackgroundThread::GetInstance();
    return !transfers || !transfers->IsRunning() || transfers->IsIdle();
}

bool AppDelegateBase::AreBackgroundTransfersRunning() {
    CBackgroundThread* transfers = CBackgroundThread::GetInstance();
    return transfers && transfers->HasRunningJobs();
}

void AppDelegateBase::applicationWillPause() {
    if (m_bPaused)
        return;
    CCLog("AppDelegateBase::applicationWillPause ...");
    SetHttpClientsPaused(true);
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnPause();
    m_sockets.CloseAll();
    GetPlatformInterface().StopMedia();
    GetWebViewServices().PauseAllAudio();
    m_bPaused = true;
}

void AppDelegateBase::applicationWillResume() {
    if (!m_bPaused)
        return;
    CCLog("applicationWillResume ...");
    SetHttpClientsPaused(false);
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnResume();
    GetWebViewServices().ResumeAllAudio();
    m_bPaused = false;
}

void AppDelegateBase::OnReturnToForegroundScene() {
    m_startUris.TakeLaunchParam();
    if (UsesAds())
        GetAdServices().OnReturnToForeground();
    CGlobalEvent::Fire(vqEvents::kBackOnForegroundScene, nullptr, nullptr);
}

void AppDelegateBase::UpdateDrawState() {
    bool draw = m_bInForeground && !m_bInWebView;
    CCDirector::sharedDirector()->setDrawFlag(draw);
    CCLogDetail(
        "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++ "
        "bDraw=%s  m_bInForground=%s  m_bInWebview=%s",
        YesNo(draw), YesNo(m_bInForeground), YesNo(m_bInWebView));
}

void AppDelegateBase::SetInWebView(bool inWebView) {
    m_bInWebView = inWebView;
    UpdateDrawState();
}

void AppDelegateBase::SetCurrentApp(int appId) {
    m_nFrontAppId = appId;
    m_nFrontAppTime = Now();
}

void AppDelegateBase::StampActivityTimes() {
    int64_t now = Now();
    m_nLastActiveTime = now;
    if (m_nFrontAppId != kLobbyAppId)
        m_nFrontAppTime = now;
}
