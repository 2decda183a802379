// The start URI the client was started or poked with, and the runs a caller waits for.

#include "app/uri/vqStartUris.h"

#include "app/public/vqShellServices.h"
#include "app/start/vqCommandLine.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "os/SingleInstance.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kLaunchPrefix = "launch=";
constexpr int kButtonLogin = vqAnswers::kOk;
constexpr int kButtonBack = vqAnswers::kQuit;

bool given(const std::string& text) {
    return !text.empty();
}

CCScene* RunningScene() {
    return CCDirector::hasSharedDirector() ? CCDirector::sharedDirector()->getRunningScene() : nullptr;
}

}  // namespace

vqStartUris::vqStartUris(Host host) : m_host(std::move(host)) {}

void vqStartUris::TakeLaunchParam() {
    const std::string text = vqGetLaunchText();
    if (text.empty())
        return;
    vqClearLaunchText();
    SetStartUri(text, vqUriSource::Outside);
    if (text[0] == '{')
        m_state.resultReturn = false;
}

void vqStartUris::SetStartUri(const std::string& text, vqUriSource source, int64_t waitingPageId) {
    m_strPendingURI = text;
    m_state.loginTaken = false;
    m_state.source = source;
    m_state.waitingPageId = waitingPageId;
}

void vqStartUris::ClearStartUri() {
    m_strPendingURI.clear();
    m_state.source = vqUriSource::Outside;
    m_state.resultText.clear();
    m_state.waitingPageId = 0;
    m_state.resultReturn = true;
    m_state.waitMode = false;
    m_state.SetWaitingScene(nullptr);
    m_state.loginTaken = false;
}

bool vqStartUris::ProcessStartUri(bool force) {
    if (vqEdition::IsParent())
        return ProcessParentStartUri(force);
    if (m_strPendingURI.empty())
        return false;
    if (!m_host.launchComplete())
        return true;
    if (!m_host.isOwnAppUri(m_strPendingURI.c_str()))
        return false;
    CURI uri(m_strPendingURI.c_str());
    if (strcasecmp(uri.GetParam("action", ""), "login") != 0)
        return ProcessCommandUri(uri);
    return ProcessLoginUri(uri, force);
}

// Only the lobby acts at once: its launch command opens in a web view, other lobby commands run once the
// home scene is up. Every other URI waits for the periodic step.
bool vqStartUris::ProcessCommandUri(const CURI& uri) {
    if (strcasecmp(uri.GetAddress().c_str(), "lobby") != 0)
        return false;
    if (*uri.GetParam("launch", "")) {
        const std::string query = uri.GetQuery();
        ClearStartUri();
        if (strncasecmp(query.c_str(), kLaunchPrefix, std::strlen(kLaunchPrefix)) == 0)
            GetWebViewServices().OpenWebView(query.c_str() + std::strlen(kLaunchPrefix));
        return true;
    }
    if (!m_host.isLoginInProgress() && m_state.homeReady) {
        const std::string text = std::exchange(m_strPendingURI, std::string());
        if (m_state.source == vqUriSource::WebPage)
            GetShellServices().RunURIFrom(text.c_str(), vqUriOrigin::WebPage);
        else
            GetShellServices().RunURI(text.c_str());
    }
    return false;
}

// The credentials leave the pending text at once: what is left may still run as a command.
bool vqStartUris::ProcessLoginUri(CURI& uri, bool force) {
    // Clearing the start URI forgets where it came from; the switch below still needs to know.
    const vqUriSource source = m_state.source;
    vqUriLogin login{uri.GetParam("_loginName_", ""), uri.GetParam("_authCode_", ""),
                     uri.GetParam("_userToken_", "")};
    if (!given(login.loginName) || (!given(login.authCode) && !given(login.userToken))) {
        ClearStartUri();
        vqUriLogin named{uri.GetParam("username", ""), uri.GetParam("authcode", ""), ""};
        if (!RunningScene())
            ShowLoginSceneFor(named);
        else if (given(named.loginName) && given(named.authCode) && !m_host.isLoggedIn() &&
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
    const bool settled = !m_host.isLoginInProgress() && m_host.isLoggedIn();
    const bool sameUser = login.loginName == m_host.loginName();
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
    if (m_host.isLoggedIn() && !sameUser) {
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

bool vqStartUris::ShowLoginSceneFor(const vqUriLogin& login) {
    return m_host.showLoginScene(login);
}

bool vqStartUris::GiveToLoginScene(const vqUriLogin& login) {
    vqJson info;
    info.setStdString("username", login.loginName);
    info.setStdString("authcode", login.authCode);
    return GetLoginServices().SetAutoLoginInfo(&info);
}

// Anyone who can hand the client a URI could otherwise sign its user out and another account in.
bool vqStartUris::SwitchAccount(const vqUriLogin& login, vqUriSource source) {
    if (m_host.isLoggedIn() && source != vqUriSource::LaunchingParent) {
        // One question at a time, always about the login it will act on.
        GetDialogServices().CloseMsgBoxOf(this);
        m_state.pendingSwitch = login;
        ClearStartUri();
        GetDialogServices().ShowMessageBoxFor(
            "@msg_starturi_switch_user",
            {{"@btntxt_login", kButtonLogin}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqStartUris::OnSwitchAccountAnswer));
        return false;
    }
    if (m_host.hasLoginUser())
        m_host.logout(false);
    return ShowLoginSceneFor(login);
}

void vqStartUris::OnSwitchAccountAnswer(int, int buttonId, void*, void*) {
    const vqUriLogin login = std::exchange(m_state.pendingSwitch, vqUriLogin());
    if (buttonId != kButtonLogin)
        return;
    m_host.logout(false);
    ShowLoginSceneFor(login);
}

void vqStartUris::StepStartUri() {
    ProcessStartUri(false);
    const int ownId = m_host.loginUserId();
    if (m_host.isLoginInProgress() || !m_host.isLoggedIn() || ownId == 0 || m_strPendingURI.empty() ||
        !m_state.homeReady)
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
    if (m_state.waitMode)
        return;
    m_state.waitMode = true;
    const int userId = uri.GetParamInt("userid", 0);
    if (userId != 0 && userId != ownId) {
        m_strPendingURI.clear();
        GetDialogServices().ShowMessageBoxFor(
            "@msgrunuri_userid_different", {{"@btntxt_login", kButtonLogin}, {"@btntxt_back", kButtonBack}},
            this, msgbox_selector(vqStartUris::OnRunUriUserAnswer));
        return;
    }
    m_state.SetWaitingScene(RunningScene());
    if (m_state.GetWaitingScene()) {
        RunWaited([this] {
            m_host.checkRunUri();
            return true;
        });
        m_strPendingURI.clear();
    }
    if (!m_state.GetWaitingScene() || !m_state.resultReturn)
        m_state.waitMode = false;
}

void vqStartUris::OnRunUriUserAnswer(int, int buttonId, void*, void*) {
    if (buttonId == kButtonLogin) {
        ClearStartUri();
        m_host.logout(true);
        ShowLoginSceneFor(vqUriLogin{"", "", "", false});
        return;
    }
    m_state.SetWaitingScene(RunningScene());
    FinishOrExit();
    ClearStartUri();
}

void vqStartUris::SetWaitResult(int code, const char* text) {
    if (!m_state.GetWaitingScene())
        return;
    m_state.resultCode = code;
    m_state.resultText = text ? text : "";
}

void vqStartUris::SetWaitResultFor(int ticket, int code, const char* text) {
    if (ticket != 0 && ticket == m_state.waitTicket)
        SetWaitResult(code, text);
}

// A page gets the result through the browser; a program that handed its URI over the single-instance
// channel and waits gets it there.
void vqStartUris::FinishWaitedApp() {
    if (!m_state.waitMode || !m_state.GetWaitingScene())
        return;
    m_state.waitMode = false;
    const int code = m_state.resultCode;
    const std::string text = m_state.resultText;
    if (m_state.waitingPageId > 0)
        GetWebViewServices().SendWaitResult(m_state.waitingPageId, code, text.c_str());
    else if (HasWaitingRequester())
        m_host.singleInstance()->sendReply(code, text);
    ClearStartUri();
    m_state.resultCode = 0;
}

bool vqStartUris::ReplyToLaunchingProgram(int code, const std::string& text) {
    return HasWaitingRequester() && m_host.singleInstance()->sendReply(code, text);
}

bool vqStartUris::HasWaitingRequester() {
    os::SingleInstance* channel = m_host.singleInstance();
    return channel && channel->hasWaitingRequester();
}

void vqStartUris::FinishOrExit() {
    if (m_state.waitMode && m_state.GetWaitingScene())
        FinishWaitedApp();
    else
        GetPlatformInterface().ExitToSystem();
    m_state.SetWaitingScene(nullptr);
}

void vqStartUris::OnRunningSceneChanged() {
    CCScene* running = RunningScene();
    if (!running || running != m_state.GetWaitingScene())
        return;
    if (m_state.waitMode)
        FinishOrExit();
    // The waiter hears of the run once the user is back where it started.
    if (const int id = std::exchange(m_state.waitId, 0)) {
        const std::string& text = m_state.resultText;
        m_host.postWaitedRun(id, text);
        m_state.SetWaitingScene(nullptr);
    }
}

int vqStartUris::RunURIAndWait(const char* uri) {
    if (m_state.waitId != 0)
        return 0;
    const int id = GetPlatformInterface().TakeRequestId();
    if (id <= 0)
        return id;
    m_state.waitId = id;
    m_state.SetWaitingScene(RunningScene());
    if (!RunWaited([&] { return m_host.runUri(uri); })) {
        m_state.waitId = 0;
        m_state.SetWaitingScene(nullptr);
        return -1;
    }
    return id;
}
