// The parent program's form of the pending start URI: no wait for the launch, a sign-out shows a new login
// page instead of handing the login to a page on screen, and the credentials stay pending until a login
// can take them.

#include "app/AppDelegateBase.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "runtime/CURI.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kLaunchPrefix = "launch=";

bool hasSceneOnScreen() {
    return CCDirector::hasSharedDirector() && CCDirector::sharedDirector()->getRunningScene();
}

// A launch text is outside input: only a web page may open from it, never a file or a script.
bool isWebAddress(const char* address) {
    return strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0;
}

}  // namespace

bool AppDelegateBase::ProcessParentStartUri(bool atStart) {
    if (m_strPendingURI.empty() || !IsOwnAppURI(m_strPendingURI.c_str()))
        return false;
    CURI uri(m_strPendingURI.c_str());
    if (strcasecmp(uri.GetParam("action", ""), "login") == 0 && !m_startUri.loginTaken)
        return ProcessParentLoginUri(uri, atStart);
    if (strcasecmp(uri.GetAddress().c_str(), "lobby") == 0)
        return ProcessParentLobbyUri(uri);
    return false;
}

bool AppDelegateBase::ProcessParentLoginUri(CURI& uri, bool atStart) {
    const vqUriSource source = m_startUri.source;
    vqUriLogin login{uri.GetParam("_loginName_", ""), uri.GetParam("_authCode_", ""),
                     uri.GetParam("_userToken_", "")};
    if (login.loginName.empty() || (login.authCode.empty() && login.userToken.empty())) {
        ClearStartUri();
        if (hasSceneOnScreen()) {
            SwitchAccount(vqUriLogin{"", "", "", false}, source);
        } else {
            ShowLoginScene(true, true, uri.GetParam("username", nullptr), uri.GetParam("authcode", nullptr),
                           nullptr, false, nullptr);
        }
        return true;
    }
    // The auth code wins: the token stays in the kept text for the command it may still carry.
    const bool withCode = !login.authCode.empty();
    if (withCode)
        login.userToken.clear();
    uri.RemoveParam("_loginName_");
    uri.RemoveParam(withCode ? "_authCode_" : "_userToken_");
    uri.RebuildQuery();
    const std::string kept = uri.ToString(true, true);
    if (atStart) {
        m_strPendingURI = kept;
        m_startUri.loginTaken = true;
        ShowLoginSceneFor(login);
        return true;
    }
    if (IsLoginInProgress() || !IsLoggedIn())
        return false;
    m_strPendingURI = kept;
    m_startUri.loginTaken = true;
    if (login.loginName != GetLoginName()) {
        // The login page shown for the other account takes the login; nothing is left to run.
        ClearStartUri();
        SwitchAccount(login, source);
    }
    return false;
}

bool AppDelegateBase::ProcessParentLobbyUri(const CURI& uri) {
    if (*uri.GetParam("launch", "")) {
        const std::string query = uri.GetQuery();
        ClearStartUri();
        if (strncasecmp(query.c_str(), kLaunchPrefix, std::strlen(kLaunchPrefix)) != 0)
            return true;
        const char* address = query.c_str() + std::strlen(kLaunchPrefix);
        if (isWebAddress(address))
            GetWebViewServices().OpenWebView(address);
        else
            CCLog("launch address refused: %s", vqLogSafe(address).c_str());
        return true;
    }
    if (!IsLoginInProgress() && m_startUri.homeReady) {
        const std::string text = std::exchange(m_strPendingURI, std::string());
        const vqUriOrigin origin = vqStartUriOrigin(m_startUri.source);
        ClearStartUri();
        GetShellServices().RunURIFrom(text.c_str(), origin);
    }
    return false;
}
