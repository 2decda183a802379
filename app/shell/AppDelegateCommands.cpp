// Commands of the client's own scheme and the start of an app as its tile does.

#include "app/public/CResourceRef.h"
#include "app/public/vqAppEntry.h"
#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqChatServices.h"
#include "base/vqHttpRequest.h"
#include "runtime/CVQHttpClient.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <string>

using cocos2d::CCDirector;
using cocos2d::CCScene;

namespace {

constexpr int kLobbyApp = 11;
constexpr int kHelpApp = 1042;
constexpr int kCustomerServiceApp = 1141;
constexpr int kQrLoginApp = 1015;

bool isCompanionApp(int appId) {
    switch (appId) {
        case 1003:
        case 1007:
        case 1037:
        case 1040:
        case 1049:
        case 1050:
        case 1066:
            return true;
        default:
            return false;
    }
}

// Apps whose record names another URI to run.
bool isForwardingApp(int appId) {
    return appId == 1110 || appId == 1126 || appId == 1134 || appId == 1148;
}

}  // namespace

bool AppDelegate::ExecuteCommand(const char* uri) {
    if (!uri || !IsOwnAppURI(uri))
        return false;
    CURI command(uri);
    NoteCommandCaller(command);
    if (strcasecmp(command.GetAddress().c_str(), "exitapp") == 0) {
        QuitApp();
        return true;
    }
    const int appId = GetAppIdByName(command.GetAddress().c_str());
    if (appId == 0)
        return false;
    CAppInfo* record = FindAppInfo(appId);
    if (appId == kLobbyApp)
        return RunLobbyCommand(command, m_uriOrigin);
    if (isCompanionApp(appId) || isForwardingApp(appId)) {
        // The record's URI comes from the platform, but a page or a message still may not start a program
        // through it unchecked.
        const bool untrusted = m_uriOrigin == vqUriOrigin::WebPage || m_uriOrigin == vqUriOrigin::Message;
        return !record ||
               RunURIFrom(record->GetRawLaunchURI().c_str(), untrusted ? m_uriOrigin : vqUriOrigin::AppList);
    }
    if (appId == kHelpApp) {
        if (!record)
            return true;
        const std::string url = CURI(record->GetRawLaunchURI().c_str()).GetParam("url", "");
        if (url.empty())
            return false;
        GetPlatformInterface().ShellOpen(url);
        ClearHomeStartingFlag();
        return true;
    }
    if (appId == kCustomerServiceApp)
        return OpenCustomerService();
    // Confirming a sign-in on another device is for the client's own scanner only.
    if (appId == kQrLoginApp && m_uriOrigin != vqUriOrigin::Scanner && m_uriOrigin != vqUriOrigin::Program)
        return false;
    return RunAppCommand(appId, command);
}

// The caller's notice address is told without the user's session unless it is the platform's own.
void AppDelegate::NoteCommandCaller(const CURI& command) {
    m_commandCaller = {command.GetParam("PackageName", ""), command.GetParam("ClassName", ""),
                       command.GetParamInt("ResCode", 0)};
    const std::string notify = command.GetParam("NotifyUrl", "");
    CVQHttpClient* client = GetApiSvr() ? GetApiSvr()->GetApiSocket() : nullptr;
    if (notify.empty() || !client)
        return;
    auto* request = new vqHttpRequest();
    const bool web = strncasecmp(notify.c_str(), "http://", 7) == 0 || strncasecmp(notify.c_str(), "https://", 8) == 0;
    if (!web || !request->setUrl(notify.c_str())) {
        delete request;
        return;
    }
    request->sessionCookie = IsPlatformAddress(notify);
    request->wantResponse = false;
    client->Enqueue(request, nullptr, nullptr, nullptr, 0, false);
}

bool AppDelegate::RunAppCommand(int appId, CURI& uri) {
    CCDirector* director = CCDirector::sharedDirector();
    const bool replace = uri.GetParamInt("replacescene", 0) != 0;
    const bool backToHome = !replace && uri.GetParamInt("backtohome", 0) != 0;
    int handled = 0;
    if (backToHome) {
        const int told = vqAppEntryFactories::ToldCount();
        CCScene* entry = OpenApp(appId, true, nullptr, &handled);
        if (entry && entry != HandledWithoutScene())
            director->pushScene(entry);
        // The user was told why the app does not open: asking again would tell twice.
        if (!entry && vqAppEntryFactories::ToldCount() != told) {
            ClearHomeStartingFlag();
            return false;
        }
    }
    handled = 0;
    CCScene* scene = OpenApp(appId, false, &uri, &handled);
    if (scene == HandledWithoutScene() || !scene) {
        ClearHomeStartingFlag();
        return scene || handled == 1;
    }
    if (replace && director->getSceneStackCount() > 0)
        director->replaceScene(scene);
    else
        director->pushScene(scene);
    return true;
}

// The login the lobby hands over runs a frame later; only the launching program switches the account
// without the user being asked.
bool AppDelegate::RunLobbyCommand(const CURI& uri, vqUriOrigin origin) {
    const std::string name = uri.GetParam("username", "");
    if (strcasecmp(uri.GetParam("action", ""), "login") != 0 || name.empty())
        return true;
    const std::string authCode = uri.GetParam("authcode", "");
    const std::string token = uri.GetParam("usertoken", "");
    if (authCode.empty() && token.empty())
        return true;
    m_relayLogin = {name, authCode, authCode.empty() ? token : std::string()};
    m_relayOrigin = origin;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(AppDelegate::LoginRelay), this,
                                                                   0, 0, 0, false);
    return true;
}

void AppDelegate::LoginRelay(float) {
    const vqUriLogin login = std::exchange(m_relayLogin, vqUriLogin());
    if (login.loginName.empty())
        return;
    GetStartUris().SwitchAccount(login, m_relayOrigin == vqUriOrigin::LaunchingProgram
                                            ? vqUriSource::LaunchingParent
                                            : vqUriSource::Outside);
}

bool AppDelegate::OpenCustomerService() {
    CUserLoginInfo* user = GetLoginUserInfo();
    const std::string& serviceUrl = GetLoginAppValues().customerServiceUrl;
    if (!user)
        return true;
    if (serviceUrl.empty()) {
        GetChatServices().OpenServiceChat();
        ClearHomeStartingFlag();
        return true;
    }
    const CResourceRef logo(("userlogo:" + std::to_string(user->m_nUserID)).c_str());
    GetPlatformInterface().OpenCustomerService(user->m_nUserID, serviceUrl, logo.GetRemoteUrl(),
                                               GetMsgString("@vqservice_scenetitle_name", ""), user->m_strUserName,
                                               user->m_strLoginName);
    return true;
}
