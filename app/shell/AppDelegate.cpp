/*
 * Extends the base application object with the shell's work: most overrides run the base step
 * first and then call the shell services, stopping early where the base reports failure. The
 * constructor registers the launch modes and the destructor withdraws them, both from the same
 * table. Session connections are opened after a login and closed on shutdown or when the HTTP
 * clients stop. Clicks are reported to the platform as small JSON texts.
 */
#include "app/shell/AppDelegate.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/counters/vqCounterFile.h"
#include "app/common/vqAppNameTable.h"
#include "app/launch/vqPollexExamAppLaunchDelegate.h"
#include "app/launch/vqPollexWaitingScene.h"
#include "app/public/vqRedFlowerServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "app/launch/vqTeachToolLaunchDelegate.h"
#include "app/launch/vqTeachToolWaitingScene.h"
#include "app/public/vqLaunchTypes.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "ui/layers/CReminderNode.h"
#include "runtime/vqTextTables.h"

#include <cstring>

using cocos2d::CCLog;

namespace {

// Ties a launch type number to the delegate and waiting scene that serve it. A further mode needs
// only a row in kModes, since constructor and destructor both walk that table.
struct Mode {
    int launchType;
    vqLaunchType type;
};
constexpr int kNoticeBufType = 20;
constexpr float kForegroundSceneDelay = 0.1f;
constexpr int kGiveFlowersKey = 'H';
constexpr int kBadgedNodeZOrder = 100;
// The core's UI scale, 1 on every screen. The published design scale would be the one of whichever screen
// entered last (the sign-in screen, or the window's own at start), as a page attaches its badges before it
// enters.
constexpr float kUiScale = 1.0f;

// The classroom modes of the application core; the class-display board is its feature's.
constexpr Mode kModes[] = {
    {vqPollexExamAppLaunchDelegate::kLaunchType,
     vqLaunchType::Of<vqPollexExamAppLaunchDelegate, vqPollexWaitingScene>()},
    {vqClasstoolsAppLaunchDelegate::kLaunchType,
     vqLaunchType::Of<vqClasstoolsAppLaunchDelegate, vqClasstoolsWaitingScene>()},
    {vqClassIDEAppLaunchDelegate::kLaunchType,
     vqLaunchType::Of<vqClassIDEAppLaunchDelegate, vqClassIDEWaitingScene>()},
    {vqBeiKeIDEAppLaunchDelegate::kLaunchType,
     vqLaunchType::Of<vqBeiKeIDEAppLaunchDelegate, vqBeiKeIDEWaitingScene>()},
};

}  // namespace

// The app id tells the client's own messages apart; apps ask for a minimum client version.
AppDelegate::AppDelegate()
    : m_homeTabs([this](int tab) { return CreateHomeTabScene(tab); },
                 [this](const char* textKey) { ReportAppClick("userclick", 0, GetMsgString(textKey, "")); }) {
    m_nAppId = 201;
    m_nClientVersion = 274;
    for (const Mode& mode : kModes)
        vqLaunchTypes::Register(mode.launchType, mode.type);
}

// Held counter saves are written first, while the rest of the application object is still in
// place.
AppDelegate::~AppDelegate() {
    vqCounterFile::WriteHeldSaves();
    // The member is already null when the delete runs, so code reached from that destructor cannot
    // find the dying object through it.
    delete std::exchange(m_pLiveStreamerCheck, nullptr);
    GetShellServices().CloseSessionConnections();
    // An empty type replaces each entry, so the table no longer offers these modes once the
    // application object is gone.
    for (const Mode& mode : kModes)
        vqLaunchTypes::Register(mode.launchType, {});
}

// Id 11 takes its name from the launch delegate. Without a delegate it is looked up in the shell
// like the others.
const char* AppDelegate::GetAppNameById(int appId) {
    if (appId == 11 && GetLaunchDelegate())
        return GetLaunchDelegate()->GetShortName();
    return GetShellServices().GetAppName(appId);
}

// The base's answer comes first; the shell is asked only when that is empty.
std::string AppDelegate::GetPackageIdOfApp(const char* appName) {
    std::string package = AppDelegateBase::GetPackageIdOfApp(appName);
    return package.empty() ? GetShellServices().GetAppPackage(appName) : package;
}

// False means no badge was made, because the node, the counter or the badge itself was missing.
bool AppDelegate::AttachReminderNode(cocos2d::CCNode* node, int kind) {
    CReminderObject* counter = GetShellServices().GetHomeCounter(kind);
    if (!node || !counter)
        return false;
    node->setZOrder(kBadgedNodeZOrder);
    CReminderNode* badge = CReminderNode::CreateOnNode(node, counter, kUiScale, true, 0, 0);
    if (!badge)
        return false;
    const cocos2d::CCSize size = node->getContentSize();
    // The sideways offset from the middle depends on the height, not the width. A node of 200 by
    // 80 gets its badge at x = 100 + 30 = 130 and y = 72.
    badge->setPosition(0.5f * size.width + 0.375f * size.height, 0.9f * size.height);
    return true;
}

// Names go into the JSON as values, so a quote in one keeps the text valid.
void AppDelegate::ReportAppClick(const char* eventName, int appId, const char* text) {
    // The reported value is the given text, else the app's name, else the id itself: app 7 with
    // neither text nor name is sent as "appid:7".
    std::string value;
    if (text && *text)
        value = text;
    else if (const char* name = GetAppNameById(appId))
        value = name;
    // Testing value rather than the name covers both a null name and an empty one.
    if (value.empty())
        value = "appid:" + std::to_string(appId);
    vqJson event;
    event.setString("appid", value.c_str());
    std::string json;
    event.toString(&json);
    GetPlatformInterface().ReportStatEvent(eventName ? eventName : "", json, 0);
}

void AppDelegate::ReportButtonClick(int pageId, const char* buttonName) {
    vqJson event;
    event.setString("btn", buttonName ? buttonName : "");
    std::string json;
    event.toString(&json);
    // The page is part of the event name, so page 12 reports "12_click"; the button name travels
    // in the JSON.
    GetPlatformInterface().ReportStatEvent(std::to_string(pageId) + "_click", json, 0);
}

bool AppDelegate::IsAppPaid(int appId) {
    return vqAppNameTable::IsFee(appId);
}

// Tests whether the text begins with the name of app 11, with case significant. An empty name has
// to be ruled out first, since comparing zero characters would match every text.
bool AppDelegate::IsOwnAppURI(const char* text) {
    const char* scheme = GetAppNameById(11);
    return text && scheme && *scheme && std::strncmp(text, scheme, std::strlen(scheme)) == 0;
}

bool AppDelegate::PrepareStartServices() {
    GetShellServices().PrepareShellData();
    return true;
}

bool AppDelegate::StopAllHttpClients(bool keep) {
    // Closed before the base stops the clients, unlike the overrides that run the base first.
    GetShellServices().CloseSessionConnections();
    return AppDelegateBase::StopAllHttpClients(keep);
}

// The home tabs and the shell are reset even when the base reports failure; the result is the
// base's alone.
bool AppDelegate::ResetSession() {
    bool reset = AppDelegateBase::ResetSession();
    m_homeTabs.ReleaseAll();
    GetShellServices().ResetShellSession();
    return reset;
}

bool AppDelegate::ShowMainScene() {
    // A launch waiting scene takes the place of the home page. That counts as success, but the
    // start URIs are not told that home is ready.
    if (GetLaunchQuestions().ShowLaunchWaitingScene())
        return true;
    vqShellServices& shell = GetShellServices();
    // The steps depend on this order, and the first failure skips the rest, so the home page is
    // shown only after the base and the shell have prepared it.
    if (!AppDelegateBase::ShowMainScene() || !shell.PrepareMainScene() || !shell.ShowHomePage())
        return false;
    GetStartUris().SetHomeReady(true);
    return true;
}

bool AppDelegate::OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                               const char* externalId) {
    if (!AppDelegateBase::OnLoginReply(status, response, silent, loginName, externalId))
        return false;
    // A connection exception blocks repeats only until the next login.
    m_bIMSessionEnded = false;
    // Only a silent login opens the connections here; OnLoginSucceeded has its own call for that.
    if (silent)
        GetShellServices().OpenSessionConnections();
    return true;
}

bool AppDelegate::OnLoginSucceeded() {
    if (!AppDelegateBase::OnLoginSucceeded())
        return false;
    GetShellServices().PollNewsTips();
    // The login state is asked again because a true result from the base is not taken as proof
    // that a user is logged in.
    if (IsLoggedIn())
        GetShellServices().OpenSessionConnections();
    return true;
}

void AppDelegate::applicationWillEnterForeground() {
    CCLog("AppDelegate::applicationWillEnterForeground(");
    AppDelegateBase::applicationWillEnterForeground();
    CUserLoginInfo* user = GetLoginUserInfo();
    // The session is left alone in just one case: logged in, with a user whose token is empty.
    // Otherwise the shell resumes it and is told whether a login is already running.
    if (!IsLoggedIn() || !user || !user->m_strLoginToken.empty()) {
        bool loggingIn = IsLoginInProgress();
        CCLog("AppDelegate::applicationWillEnterForeground IsLogining = %0d", loggingIn ? 1 : 0);
        GetShellServices().ResumeSession(!loggingIn);
    }
    // Interval 0 and repeat 0 make this a single call, 0.1 seconds later, rather than one in each
    // frame.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(AppDelegate::ReturnToForegroundScene), this, 0, 0, kForegroundSceneDelay, false);
}

// Answers true only when the flower scene was pushed. The key must be H, a user must be logged in
// with no login running, the role must be neither 1 nor 2, and there must be class zones.
bool AppDelegate::OnHotKey(int, int key) {
    CUserLoginInfo* user = GetLoginUserInfo();
    if (key != kGiveFlowersKey || IsLoginInProgress() || !IsLoggedIn() || !user || user->m_nUserRole == 1 ||
        user->m_nUserRole == 2 || !GetSessionDataServices().HasClassZones())
        return false;
    GetPlatformInterface().BringMainWindowToFront();
    cocos2d::CCScene* scene = GetRedFlowerServices().CreateGiveRedFlowersScene();
    // Pushed rather than replaced, so the scene below is there to return to.
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

// Exists because the scheduler calls a method with a float parameter; the elapsed time is not
// needed.
void AppDelegate::ReturnToForegroundScene(float) {
    OnReturnToForegroundScene();
}

void AppDelegate::OnFrameTick(float seconds) {
    AppDelegateBase::OnFrameTick(seconds);
    GetShellServices().OnFrameTick();
}

// Only type 20 is filtered: it needs code 1 and a positive length. So (20, 1, 64) passes, (20, 1,
// 0) and (20, 0, 64) do not, and (5, 0, 0) passes because other types are not examined.
bool AppDelegate::AcceptsReturnBuf(int type, int code, int length) const {
    return type != kNoticeBufType || (code == 1 && length > 0);
}
