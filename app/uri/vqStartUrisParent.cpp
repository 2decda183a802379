// The parent program's form of the pending start URI: no wait for the launch, a sign-out shows a new login
// page instead of handing the login to a page on screen, and the credentials stay pending until a login
// can take them.

#include "app/uri/vqStartUris.h"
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

bool vqStartUris::ProcessParentStartUri(bool atStart) {
    if (m_strPendingURI.empty() || !m_host.isOwnAppUri(m_strPendingURI.c_str()))
        return false;
    CURI uri(m_strPendingURI.c_str());
    if (strcasecmp(uri.GetParam("action", ""), "login") == 0 && !m_state.loginTaken)
        return ProcessParentLoginUri(uri, atStart);
    if (strcasecmp(uri.GetAddress().c_str(), "lobby") == 0)
        return ProcessParentLobbyUri(uri);
    return false;
}

bool vqStartUris::ProcessParentLoginUri(CURI& uri, bool atStart) {
    const vqUriSource source = m_state.source;
    vqUriLogin login{uri.GetParam("_loginName_", ""), uri.GetParam("_authCode_", ""),
                     uri.GetParam("_userToken_", "")};
    if (login.loginName.empty() || (login.authCode.empty() && login.userToken.empty())) {
        ClearStartUri();
        if (hasSceneOnScreen()) {
            SwitchAccount(vqUriLogin{"", "", "", false}, source);
        } else {
            ShowLoginSceneFor(vqUriLogin{uri.GetParam("username", ""), uri.GetParam("authcode", ""), ""});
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
        m_state.loginTaken = true;
        ShowLoginSceneFor(login);
        return true;
    }
    if (m_host.isLoginInProgress() || !m_host.isLoggedIn())
        return false;
    m_strPendingURI = kept;
    m_state.loginTaken = true;
    if (login.loginName != m_host.loginName()) {
        // The login page shown for the other account takes the login; nothing is left to run.
        ClearStartUri();
        SwitchAccount(login, source);
    }
    return false;
}

bool vqStartUris::ProcessParentLobbyUri(const CURI& uri) {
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
    if (!m_host.isLoginInProgress() && m_state.homeReady) {
        const std::string text = std::exchange(m_strPendingURI, std::string());
        const vqUriOrigin origin = vqStartUriOrigin(m_state.source);
        ClearStartUri();
        GetShellServices().RunURIFrom(text.c_str(), origin);
    }
    return false;
}
