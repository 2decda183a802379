// The URIs every screen runs and opens.

#include "app/AppDelegateBase.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTraceRedaction.h"

#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kOpenPrefix = "open://";
// The return buffer that ends a RunURIAndWait.
constexpr int kBufWaitedRun = 200;

// The pointer belongs to text and is valid only as long as text lives unchanged.
const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

pid_t AppDelegateBase::GetLaunchingParentPid() {
    return getppid();
}

bool AppDelegateBase::IsLoginInProgress() {
    // A pending relogin counts as a login in progress even while the login service itself is idle.
    return m_bReloginPending || GetLoginServices().IsLoggingIn();
}

void AppDelegateBase::OnRunningSceneChanged() {
    m_startUris.OnRunningSceneChanged();
}

// The functions set here capture this object by pointer, so none of them may be called once it is
// gone.
vqStartUris::Host AppDelegateBase::MakeStartUrisHost() {
    vqStartUris::Host host;
    host.launchComplete = [this] { return IsLaunchComplete(); };
    host.isOwnAppUri = [this](const char* text) { return IsOwnAppURI(text); };
    host.isLoggedIn = [this] { return IsLoggedIn(); };
    host.isLoginInProgress = [this] { return IsLoginInProgress(); };
    host.hasLoginUser = [this] { return GetLoginUserInfo() != nullptr; };
    // Zero stands for no user info.
    host.loginUserId = [this] { return GetLoginUserInfo() ? GetLoginUserInfo()->m_nUserID : 0; };
    host.loginName = [this] { return std::string(GetLoginName()); };
    host.showLoginScene = [this](const vqUriLogin& login) {
        // Empty fields go in as null. The pointers lead into login, which outlives the call.
        return ShowLoginScene(true, login.autoLogin, orNull(login.loginName), orNull(login.authCode), nullptr,
                              false, orNull(login.userToken));
    };
    host.logout = [this](bool forgetPassword) { Logout(false, forgetPassword, false); };
    host.runUri = [this](const char* uri) { return RunURI(uri); };
    host.checkRunUri = [this] { CheckRunURI(); };
    // Hands out a borrowed pointer; m_pSingleInstance stays the owner.
    host.singleInstance = [this] { return m_pSingleInstance.get(); };
    host.postWaitedRun = [this](int id, const std::string& text) {
        GetReturnBufs().PostReturnBuf(kBufWaitedRun, id, 0, 0, static_cast<int>(text.size()), text.c_str());
    };
    return host;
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
    // The browser did not open the address. A web address still counts as handled, since the box
    // below shows it to the user; for another scheme the false result makes RunURIFrom show its
    // refusal. The 7 and 8 are the lengths of the two prefixes.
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
    // Works on a copy, so the caller's address stays whole. The trace line below leaves the
    // address out altogether.
    vqRedactSecrets(&shown);
    CCLog("no desktop browser opened the page");
    std::string text;
    // Control characters are escaped before the address becomes part of the message.
    FormatMsgString(&text, "@msg_no_desktop_browser", vqEscapeControls(shown).c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool AppDelegateBase::OpenURL(const char* uri, vqUriOrigin origin) {
    if (!uri)
        return false;
    // The app's own URIs, and those the web view cannot open, run unchanged; the rest get the
    // marker below.
    if (IsOwnAppURI(uri) || !CanOpenInWebView(uri))
        return RunURIFrom(uri, origin);
    // The temporary string lives until the call returns, so its pointer stays valid throughout.
    return RunURIFrom((std::string(uri) + "&%WebInView%").c_str(), origin);
}

// Only the partner video service is taken over. Its box is the current pop-up, which the next one replaces.
bool AppDelegateBase::OpenExternalURL(const char* text, int length) {
    if (!text || length <= 0)
        return false;
    // Built from the length, so text need not end in a null character.
    const std::string url(text, static_cast<size_t>(length));
    const char* partnerHost = m_pShareSettings ? m_pShareSettings->getString("partnervideohost", "") : "";
    vqHttpRequest request;
    // Without a configured host nothing is taken over. Otherwise the whole host has to match, in
    // any letter case; an address that merely contains the partner's host is left to the caller.
    if (!*partnerHost || !request.setUrl(url.c_str()) || strcasecmp(request.host.c_str(), partnerHost) != 0)
        return false;
    if (IsLoggedIn())
        GetShellServices().OpenPartnerVideo(url.c_str());
    else
        GetDialogServices().ShowMsgBox("@msg_need_loginfirst", nullptr, kMsgBoxOk, nullptr, nullptr);
    // True also without a login: the address was taken, and the box told the user what is needed
    // first.
    return true;
}
