// Start URIs and URL commands: the URI the client was started or poked with, the runs a caller waits for,
// and the URIs every screen runs and opens.

#include "app/AppDelegateBase.h"
#include "app/public/vqShellServices.h"
#include "app/start/vqCommandLine.h"
#include "base/vqEdition.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "os/SingleInstance.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kOpenPrefix = "open://";
constexpr const char* kLaunchPrefix = "launch=";
constexpr int kButtonLogin = vqAnswers::kOk;
constexpr int kButtonBack = vqAnswers::kQuit;
// The return buffer that ends a RunURIAndWait.
constexpr int kBufWaitedRun = 200;

bool given(const std::string& text) {
    return !text.empty();
}

const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

CCScene* RunningScene() {
    return CCDirector::hasSharedDirector() ? CCDirector::sharedDirector()->getRunningScene() : nullptr;
}

}  // namespace

void AppDelegateBase::TakeLaunchParam() {
    const std::string text = vqGetLaunchText();
    if (text.empty())
        return;
    vqClearLaunchText();
    SetStartUri(text, vqUriSource::Outside);
    if (text[0] == '{')
        m_startUri.resultReturn = false;
}

void AppDelegateBase::SetStartUri(const std::string& text, vqUriSource source, int64_t waitingPageId) {
    m_strPendingURI = text;
    m_startUri.loginTaken = false;
    m_startUri.source = source;
    m_startUri.waitingPageId = waitingPageId;
}

void AppDelegateBase::ClearStartUri() {
    m_strPendingURI.clear();
    m_startUri.source = vqUriSource::Outside;
    m_startUri.resultText.clear();
    m_startUri.waitingPageId = 0;
    m_startUri.resultReturn = true;
    m_startUri.waitMode = false;
    m_startUri.SetWaitingScene(nullptr);
    m_startUri.loginTaken = false;
}

pid_t AppDelegateBase::GetLaunchingParentPid() {
    return getppid();
}

bool AppDelegateBase::IsLoginInProgress() {
    return m_bReloginPending || GetLoginServices().IsLoggingIn();
}

bool AppDelegateBase::ProcessStartUri(bool force) {
    if (vqEdition::IsParent())
        return ProcessParentStartUri(force);
    if (m_strPendingURI.empty())
        return false;
    if (m_nLaunchState < kLaunchStateComplete)
        return true;
    if (!IsOwnAppURI(m_strPendingURI.c_str()))
        return false;
    CURI uri(m_strPendingURI.c_str());
    if (strcasecmp(uri.GetParam("action", ""), "login") != 0)
        return ProcessCommandUri(uri);
    return ProcessLoginUri(uri, force);
}

// Only the lobby acts at once: its launch command opens in a web view, other lobby commands run once the
// home scene is up. Every other URI waits for the periodic step.
bool AppDelegateBase::ProcessCommandUri(const CURI& uri) {
    if (strcasecmp(uri.GetAddress().c_str(), "lobby") != 0)
        return false;
    if (*uri.GetParam("launch", "")) {
        const std::string query = uri.GetQuery();
        ClearStartUri();
        if (strncasecmp(query.c_str(), kLaunchPrefix, std::strlen(kLaunchPrefix)) == 0)
            GetWebViewServices().OpenWebView(query.c_str() + std::strlen(kLaunchPrefix));
        return true;
    }
    if (!IsLoginInProgress() && m_startUri.homeReady) {
        const std::string text = std::exchange(m_strPendingURI, std::string());
        if (m_startUri.source == vqUriSource::WebPage)
            GetShellServices().RunURIFrom(text.c_str(), vqUriOrigin::WebPage);
        else
            GetShellServices().RunURI(text.c_str());
    }
    return false;
}

// The credentials leave the pending text at once: what is left may still run as a command.
bool AppDelegateBase::ProcessLoginUri(CURI& uri, bool force) {
    // Clearing the start URI forgets where it came from; the switch below still needs to know.
    const vqUriSource source = m_startUri.source;
    vqUriLogin login{uri.GetParam("_loginName_", ""), uri.GetParam("_authCode_", ""),
                     uri.GetParam("_userToken_", "")};
    if (!given(login.loginName) || (!given(login.authCode) && !given(login.userToken))) {
        ClearStartUri();
        vqUriLogin named{uri.GetParam("username", ""), uri.GetParam("authcode", ""), ""};
        if (!RunningScene())
            ShowLoginSceneFor(named);
        else if (given(named.loginName) && given(named.authCode) && !IsLoggedIn() &&
                 GetLoginServices().IsLoginSceneIdle())
            GiveToLoginScene(named);
        else
            SwitchAccount(named, source);
        return true;
    }
    const bool withCode = given(login.authCode);
    if (withCode)
        login.userToken.clear();
    uri.RemoveParam("_loginName_");
    uri.RemoveParam(withCode ? "_authCode_" : "_userToken_");
    uri.RebuildQuery();
    m_strPendingURI = uri.ToString(true, true);
    if (force) {
        ClearStartUri();
        ShowLoginSceneFor(login);
        return true;
    }
    const bool settled = !IsLoginInProgress() && IsLoggedIn();
    const bool sameUser = login.loginName == GetLoginName();
    if (!withCode) {
        if (settled) {
            ClearStartUri();
            if (!sameUser)
                SwitchAccount(login, source);
        }
        return false;
    }
    if (settled && sameUser)
        return false;
    // Even a login scene left showing may not replace the signed-in user unasked.
    if (IsLoggedIn() && !sameUser) {
        if (SwitchAccount(login, source))
            ClearStartUri();
        return !settled;
    }
    if (GetLoginServices().IsLoginSceneIdle()) {
        ClearStartUri();
        const bool taken = GiveToLoginScene(login);
        return settled ? taken : true;
    }
    if (ShowLoginSceneFor(login))
        ClearStartUri();
    return true;
}

bool AppDelegateBase::ShowLoginSceneFor(const vqUriLogin& login) {
    return ShowLoginScene(true, login.autoLogin, orNull(login.loginName), orNull(login.authCode), nullptr,
                          false, orNull(login.userToken));
}

bool AppDelegateBase::GiveToLoginScene(const vqUriLogin& login) {
    vqJson info;
    info.setStdString("username", login.loginName);
    info.setStdString("authcode", login.authCode);
    return GetLoginServices().SetAutoLoginInfo(&info);
}

// Anyone who can hand the client a URI could otherwise sign its user out and another account in.
bool AppDelegateBase::SwitchAccount(const vqUriLogin& login, vqUriSource source) {
    if (IsLoggedIn() && source != vqUriSource::LaunchingParent) {
        // One question at a time, always about the login it will act on.
        GetDialogServices().CloseMsgBoxOf(this);
        m_startUri.pendingSwitch = login;
        ClearStartUri();
        GetDialogServices().ShowMessageBoxFor(
            "@msg_starturi_switch_user",
            {{"@btntxt_login", kButtonLogin}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(AppDelegateBase::OnSwitchAccountAnswer));
        return false;
    }
    if (GetLoginUserInfo())
        Logout(false, false, false);
    return ShowLoginSceneFor(login);
}

void AppDelegateBase::OnSwitchAccountAnswer(int, int buttonId, void*, void*) {
    const vqUriLogin login = std::exchange(m_startUri.pendingSwitch, vqUriLogin());
    if (buttonId != kButtonLogin)
        return;
    Logout(false, false, false);
    ShowLoginSceneFor(login);
}

void AppDelegateBase::StepStartUri() {
    ProcessStartUri(false);
    CUserLoginInfo* user = GetLoginUserInfo();
    if (IsLoginInProgress() || !IsLoggedIn() || !user || m_strPendingURI.empty() || !m_startUri.homeReady)
        return;
    CURI uri(m_strPendingURI.c_str());
    if (uri.GetParamInt("_changetype_", 0) == 1) {
        uri.RemoveParam("_changetype_");
        uri.RebuildQuery();
        const std::string text = uri.ToString(true, true);
        FinishWaitedApp();
        m_strPendingURI = text;
        return;
    }
    if (m_startUri.waitMode)
        return;
    m_startUri.waitMode = true;
    const int userId = uri.GetParamInt("userid", 0);
    if (userId != 0 && userId != user->m_nUserID) {
        m_strPendingURI.clear();
        GetDialogServices().ShowMessageBoxFor(
            "@msgrunuri_userid_different", {{"@btntxt_login", kButtonLogin}, {"@btntxt_back", kButtonBack}},
            this, msgbox_selector(AppDelegateBase::OnRunUriUserAnswer));
        return;
    }
    m_startUri.SetWaitingScene(RunningScene());
    if (m_startUri.GetWaitingScene()) {
        CheckRunURI();
        m_strPendingURI.clear();
    }
    if (!m_startUri.GetWaitingScene() || !m_startUri.resultReturn)
        m_startUri.waitMode = false;
}

void AppDelegateBase::OnRunUriUserAnswer(int, int buttonId, void*, void*) {
    if (buttonId == kButtonLogin) {
        ClearStartUri();
        Logout(false, true, false);
        ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
        return;
    }
    m_startUri.SetWaitingScene(RunningScene());
    FinishOrExit();
    ClearStartUri();
}

void AppDelegateBase::SetWaitResult(int code, const char* text) {
    if (!m_startUri.GetWaitingScene())
        return;
    m_startUri.resultCode = code;
    m_startUri.resultText = text ? text : "";
}

// A page gets the result through the browser; a program that handed its URI over the single-instance
// channel and waits gets it there.
void AppDelegateBase::FinishWaitedApp() {
    if (!m_startUri.waitMode || !m_startUri.GetWaitingScene())
        return;
    m_startUri.waitMode = false;
    const int code = m_startUri.resultCode;
    const std::string text = m_startUri.resultText;
    if (m_startUri.waitingPageId > 0)
        GetWebViewServices().SendWaitResult(m_startUri.waitingPageId, code, text.c_str());
    else if (m_pSingleInstance && m_pSingleInstance->hasWaitingRequester())
        m_pSingleInstance->sendReply(code, text);
    ClearStartUri();
    m_startUri.resultCode = 0;
}

bool AppDelegateBase::ReplyToLaunchingProgram(int code, const std::string& text) {
    return m_pSingleInstance && m_pSingleInstance->hasWaitingRequester() && m_pSingleInstance->sendReply(code, text);
}

void AppDelegateBase::FinishOrExit() {
    if (m_startUri.waitMode && m_startUri.GetWaitingScene())
        FinishWaitedApp();
    else
        GetPlatformInterface().ExitToSystem();
    m_startUri.SetWaitingScene(nullptr);
}

void AppDelegateBase::OnRunningSceneChanged() {
    CCScene* running = RunningScene();
    if (!running || running != m_startUri.GetWaitingScene())
        return;
    if (m_startUri.waitMode)
        FinishOrExit();
    // The waiter hears of the run once the user is back where it started.
    if (const int id = std::exchange(m_startUri.waitId, 0)) {
        const std::string& text = m_startUri.resultText;
        m_returnBufs.PostReturnBuf(kBufWaitedRun, id, 0, 0, static_cast<int>(text.size()), text.c_str());
        m_startUri.SetWaitingScene(nullptr);
    }
}

int AppDelegateBase::RunURIAndWait(const char* uri) {
    if (m_startUri.waitId != 0)
        return 0;
    const int id = GetPlatformInterface().TakeRequestId();
    if (id <= 0)
        return id;
    m_startUri.waitId = id;
    m_startUri.SetWaitingScene(RunningScene());
    if (!RunURI(uri)) {
        m_startUri.waitId = 0;
        m_startUri.SetWaitingScene(nullptr);
        return -1;
    }
    return id;
}

bool AppDelegateBase::RunURIFrom(const char* uri, vqUriOrigin) {
    if (!uri || !*uri)
        return false;
    const bool opens = std::strncmp(uri, kOpenPrefix, std::strlen(kOpenPrefix)) == 0
                           ? RunOutsideURI(uri)
                           : GetShellServices().RunURI(uri) || RunOutsideURI(uri);
    if (!opens)
        RefuseUri(uri);
    return opens;
}

bool AppDelegateBase::RunOutsideURI(const char* uri) {
    if (std::strncmp(uri, kOpenPrefix, std::strlen(kOpenPrefix)) != 0)
        return GetPlatformInterface().LaunchCompanionApp(uri);
    const char* address = uri + std::strlen(kOpenPrefix);
    if (GetPlatformInterface().OpenUrlInBrowser(address))
        return true;
    if (strncasecmp(address, "http://", 7) != 0 && strncasecmp(address, "https://", 8) != 0)
        return false;
    TellNoDesktopBrowser(address);
    return true;
}

void AppDelegateBase::RefuseUri(const char* uri) {
    CCLog("AppDelegateBase::RunURI refused URI=%s", vqLogSafe(uri).c_str());
    GetDialogServices().ShowMsgBox("@msg_url_not_supported", nullptr, kMsgBoxOk, nullptr, nullptr);
}

void AppDelegateBase::TellNoDesktopBrowser(const std::string& address) {
    std::string shown = address;
    vqRedactSecrets(&shown);
    CCLog("no desktop browser opened the page");
    std::string text;
    FormatMsgString(&text, "@msg_no_desktop_browser", vqEscapeControls(shown).c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool AppDelegateBase::OpenURL(const char* uri, vqUriOrigin origin) {
    if (!uri)
        return false;
    if (IsOwnAppURI(uri) || !CanOpenInWebView(uri))
        return RunURIFrom(uri, origin);
    return RunURIFrom((std::string(uri) + "&%WebInView%").c_str(), origin);
}

// Only the partner video service is taken over. Its box is the current pop-up, which the next one replaces.
bool AppDelegateBase::OpenExternalURL(const char* text, int length) {
    if (!text || length <= 0)
        return false;
    const std::string url(text, static_cast<size_t>(length));
    const char* partnerHost = m_pShareSettings ? m_pShareSettings->getString("partnervideohost", "") : "";
    vqHttpRequest request;
    if (!*partnerHost || !request.setUrl(url.c_str()) || strcasecmp(request.host.c_str(), partnerHost) != 0)
        return false;
    if (IsLoggedIn())
        GetShellServices().OpenPartnerVideo(url.c_str());
    else
        GetDialogServices().ShowMsgBox("@msg_need_loginfirst", nullptr, kMsgBoxOk, nullptr, nullptr);
    return true;
}
