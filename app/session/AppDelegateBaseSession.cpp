#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqAdServices.h"
#include "app/public/vqApiSvr.h"
#include "app/services/vqAppObjectServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "runtime/vqWebViewServices.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <ctime>

using cocos2d::CCLog;
using cocos2d::CCLogDetail;

namespace {

constexpr int kFailBoxFlags = kMsgBoxOk | kMsgBoxFailIcon;
constexpr int kHostTimeoutBoxFlags = kFailBoxFlags | kMsgBoxNetwork;
// "enablemaximage" limits pictures to this many pixels on their shorter side.
constexpr int kMaxImageShorterSide = 1080;
constexpr int kImageLimitShorterSide = 1;

// A login that cannot go on: one box with the OK button, the current pop-up closed first.
void ShowLoginError(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

bool AppDelegateBase::OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                                   const char* externalId) {
    // Installing the user may delete the record that holds externalId.
    const std::string external = externalId ? externalId : "";
    vqJson* reply = response ? CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0) : nullptr;
    if (!reply || !m_pShareSettings)
        return RefuseLoginReply(status, response, silent);

    const char* cookie = response->cookies.get("sc1");
    const std::string token = cookie ? cookie : "";
    if (token.empty()) {
        if (!silent)
            ShowLoginError("@error_logintokennull");
        return false;
    }
    // The record is checked before anything of the reply is applied, so a bad reply changes nothing.
    const std::string replyName = reply->getString("login_name", "");
    reply->setStdString("username", !replyName.empty() ? replyName : std::string(loginName ? loginName : ""));
    reply->setStdString("logintoken", token);
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(reply));
    vqLoginAppValues values = GetLoginAppValues();
    values.signTitle = GetMsgString("@default_sign_normal_signname");
    std::string exitNotice;
    bool classDataChanged = false;
    vqLoginSettings::Outcome outcome = vqLoginSettings::kRefused;
    if (user)
        outcome =
            vqLoginSettings::Apply(reply, m_pShareSettings.get(), &values, &exitNotice, &classDataChanged);
    if (outcome == vqLoginSettings::kRefused) {
        if (!silent)
            ShowLoginError("@error_userinfo");
        return false;
    }
    // The new upgrade time is in the settings even when an exit notice follows: the stored groups go now,
    // or no later login would see the change.
    if (classDataChanged)
        GetUserDatabaseServices().ClearGroups();
    if (outcome == vqLoginSettings::kExitNotice) {
        GetDialogServices().ShowMsgBox(exitNotice.c_str(), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(AppDelegateBase::OnExitNoticeButton));
        return false;
    }
    // Another user's session, left for the login scene, ends here as at a logout: nothing of it reaches this
    // one, not a reply still on its way through the shared clients, nor the program's connections signed in
    // as that user. The stores go first, the session object last.
    if (m_pSession && (!m_pSession->GetUser() || m_pSession->GetUser()->m_nUserID != user->m_nUserID)) {
        m_pSession->CloseStores();
        ResetSession();
        DropSession();
    }
    BeginSession().SetLoginAppValues(values);
    PublishLoginAppValues();
    m_strSignShowTitle = values.signTitle;
    m_pShareSettings->setStdString("signshowtitle", m_strSignShowTitle);
    GetApiSvr()->LoadDnsCache(reply->getObject("dns_list", false));
    m_clientReports.GetPageActivity().SetInterval(reply->getInt("maxanalysisdelay", 0));
    StoreUserRow(reply);

    user->m_bMainDevice = reply->getBool("is_main_dev", false);
    const std::string savedName = user->m_strLoginName;
    const std::string savedNick = user->m_strUserName;
    const int userId = user->m_nUserID;
    const int defaultEyeProtection = user->m_nUserRole == 1 ? 1 : 0;
    SetLoginUserInfo(user.release());
    GetSavedAccounts()->SaveAccount(savedName.c_str(), savedNick.c_str(), m_strPassword.c_str(),
                                    external.c_str(), userId);
    GetAppSwitches() = vqAppSwitches();
    StartLoginFollowUps(reply);
    // A listener of the login event may already have logged out again.
    if (m_pSession) {
        vqJson* settings = m_pSession->GetUserSettings();
        int eyeProtection =
            settings ? settings->getInt("EnableProtectEye", defaultEyeProtection) : defaultEyeProtection;
        m_pSession->SetEyeProtection(eyeProtection == 1);
    }
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->PrepareIM();
    GetSessionDataServices().StartLogUpload();
    return true;
}

void AppDelegateBase::StoreUserRow(vqJson* reply) {
    // Own avatars are redrawn only when the same user logs in again.
    CUserLoginInfo* user = GetLoginUserInfo();
    if (GetUserDatabaseServices().AddUser(reply) && user && reply->getInt("uid", 0) == user->m_nUserID)
        GetSessionDataServices().RefreshOwnLogoImages();
}

void AppDelegateBase::StartLoginFollowUps(vqJson* reply) {
    RequestPhoneNotice(reply);
    GetApiSvr()->RequestServerTable();
    vqSessionDataServices& services = GetSessionDataServices();
    services.LoadCommentConfig(true);
    services.LoadAppPrivileges();
    services.LoadOrganizePrivileges();
    CGlobalEvent::Fire(vqEvents::kLoggedIn, nullptr, nullptr);
}

bool AppDelegateBase::RefuseLoginReply(int status, vqHttpResponse* response, bool silent) {
    if (m_bFailureShown)
        return false;
    if (!silent)
        GetDialogServices().HideWaitingBox();
    std::string message = "@msg_error_logining";
    if (status != 200) {
        message = std::string("@") + GetSceneServices().GetNetErrorKey(status);
    } else if (response) {
        vqJson* reply = response->getJson();
        const char* text = reply ? reply->getString("msg", "") : "";
        bool refused = reply && NormalizeReplyResult(reply) != 0 && text && *text;
        message = refused ? text : "@error_loginbyusertoken";
    }
    if (vqJson* saved = GetLoginUserJson()) {
        saved->setString("logintoken", "");
        SaveShareSettings();
    }
    m_bLoginFailed = true;
    if (silent)
        m_bFailureShown = true;
    int flags = response && response->result == kHostTimeoutResult ? kHostTimeoutBoxFlags : kFailBoxFlags;
    GetDialogServices().ShowMsgBox(message.c_str(), nullptr, flags, silent ? this : nullptr,
                                   silent ? msgbox_selector(AppDelegateBase::OnExitNoticeButton) : nullptr);
    return false;
}

vqLoginSession& AppDelegateBase::BeginSession() {
    if (!m_pSession)
        m_pSession = std::make_unique<vqLoginSession>(GetSessionPartsMaker().MakeParts());
    return *m_pSession;
}

void AppDelegateBase::DropSession() {
    if (!m_pSession)
        return;
    m_pSession->CloseStores();
    m_pSession.reset();
    UpdateSessionValue();
}

vqSessionAttachments* AppDelegateBase::GetSessionAttachments() {
    return m_pSession ? &m_pSession->GetAttachments() : nullptr;
}

vqSessionAttachments* GetSessionAttachments() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetSessionAttachments() : nullptr;
}

void AppDelegateBase::PublishLoginAppValues() {
    if (m_pServices)
        m_pServices->SetVideoTranscodeRate(GetLoginAppValues().videoTranscodeRate);
}

const vqLoginAppValues& AppDelegateBase::GetLoginAppValues() const {
    static const vqLoginAppValues kNone;
    return m_pSession ? m_pSession->GetLoginAppValues() : kNone;
}

vqSessionState& AppDelegateBase::GetSessionState() {
    if (m_pSession)
        return m_pSession->GetSessionState();
    m_idleSessionState = vqSessionState();
    return m_idleSessionState;
}

vqAppSwitches& AppDelegateBase::GetAppSwitches() {
    if (m_pSession)
        return m_pSession->GetAppSwitches();
    m_idleAppSwitches = vqAppSwitches();
    return m_idleAppSwitches;
}

void AppDelegateBase::SetLoginUserInfo(CUserLoginInfo* user) {
    vqLoginSession& session = BeginSession();
    session.SetUser(std::unique_ptr<CUserLoginInfo>(user));
    session.SetLoggedIn(std::time(nullptr));
    ShowWindowTitle();
    vqJson* saved = GetLoginUserJson();
    if (!saved || !user)
        return;
    InitUserSession(user->m_strLoginToken.c_str());
    saved->setInt("lastlogintime", static_cast<int>(session.GetLoginTime()));
    user->SaveToJsonGenerate(saved);
    m_pShareSettings->setInt("new_device", 0);
    CCLogDetail("SetLoginUserInfo userid=%d", saved->getInt("uid", 0));
    if (!SaveShareSettings())
        CCLog("m_pShareSettings->SaveToFile failed");
}

void AppDelegateBase::InitUserSession(const char* loginToken) {
    vqLoginSession& session = BeginSession();
    if (m_pDirMng && session.GetUser() && m_pDirMng->SetUserId(session.GetUser()->m_nUserID)) {
        vq_make_parent_dirs(m_pDirMng->GetShareUser().c_str());
        vq_make_parent_dirs(m_pDirMng->GetLoginUser().c_str());
    }
    session.LoadUserSettings(m_pDirMng ? m_pDirMng->GetUserSettingsFile() : std::string());
    session.GetToken()->Set(loginToken ? loginToken : "");
    m_serverEntries.Load(m_pShareSettings.get());
    if (m_pShareSettings && m_pShareSettings->getInt("enablemaximage", -1) > 0)
        SetImageLimit(kMaxImageShorterSide, kImageLimitShorterSide);
    m_bLoginFailed = false;
    session.SetNetworkType(GetPlatformInterface().GetNetworkType());
    UpdateSessionValue();
}

// The server ended the session: the login page must not sign a remembered account straight back in.
void AppDelegateBase::OnExitNoticeButton(int, int, void*, void*) {
    Logout(true, false, false);
    ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
}

vqJson* AppDelegateBase::GetLoginUserJson() {
    return m_pShareSettings ? m_pShareSettings->getObject("LoginUserInfo", true) : nullptr;
}

void AppDelegateBase::SaveLoginUserJson() {
    vqJson* saved = GetLoginUserJson();
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!saved || !user)
        return;
    user->SaveToJsonGenerate(saved);
    SaveShareSettings();
}

bool AppDelegateBase::RestoreLastLogin() {
    vqJson* saved = GetLoginUserJson();
    std::unique_ptr<CUserLoginInfo> user(saved ? CUserLoginInfo::CreateFromJson(saved) : nullptr);
    if (!user) {
        SetGlobalParam("exchange_user", GlobalParamInt(1));
        return false;
    }
    bool remember = true;
    int slot = GetSavedAccounts()->FindSlot(user->m_strLoginName);
    if (slot >= 0) {
        remember = GetSavedAccounts()->GetSavePwd(slot);
        SetGlobalParam("exchange_user", GlobalParamInt(slot + 1));
    }
    if (!remember)
        return false;
    InstallSavedUser(std::move(user));
    return GetSessionDataServices().LoadMetaPolicy() && GetSessionDataServices().LoadPolicy();
}

void AppDelegateBase::InstallSavedUser(std::unique_ptr<CUserLoginInfo> user) {
    const std::string token = user->m_strLoginToken;
    BeginSession().SetUser(std::move(user));
    InitUserSession(token.c_str());
}

bool AppDelegateBase::LoadLoginUserInfo() {
    if (m_pSession)
        m_pSession->SetUser(nullptr);
    vqJson* saved = GetLoginUserJson();
    if (!saved)
        return false;
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(saved));
    if (!user)
        return true;
    InstallSavedUser(std::move(user));
    return true;
}

// The session object goes last: the steps before it still name the user whose password or token they drop.
void AppDelegateBase::Logout(bool kickedOut, bool forgetPassword, bool exchangeUser) {
    GetSessionState().startCommandLogin = false;
    m_startUris.SetHomeReady(false);
    CGlobalEvent::Fire(vqEvents::kLoggingOut, nullptr, nullptr);
    // The stores go before the clients stop: a store that lets go of its requests finds them still there.
    if (m_pSession)
        m_pSession->CloseStores();
    ResetSession();
    GetWebViewServices().CloseWebView(0);
    // The user's screen is shared only while the user is signed in.
    GetPlatformInterface().StopScreenCapture();
    if (kickedOut && !m_bLoginFailed)
        SetGlobalParam("kickout", GlobalParamInt(1));
    if (exchangeUser) {
        SetGlobalParam("exchange_user", GlobalParamInt(1));
    } else if (kickedOut || forgetPassword) {
        const std::string name = GetLoginName();
        ForgetSavedPassword(name.c_str());
    } else {
        ClearSessionToken();
    }
    m_bFailureShown = false;
    DropSession();
    PublishLoginAppValues();
    ShowWindowTitle();
    if (cocos2d::CCDirector::hasSharedDirector() &&
        cocos2d::CCDirector::sharedDirector()->getSceneStackCount() > 1)
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
}

void AppDelegateBase::EndLoginSession() {
    if (!m_pSession)
        return;
    Logout(false, false, false);
    // The record would bring the user back at the next start.
    if (m_pShareSettings && m_pShareSettings->remove("LoginUserInfo", true))
        SaveShareSettings();
}

bool AppDelegateBase::ResetSession() {
    GetSessionState().waitedAppCallId = 0;
    StopAllHttpClients(false);
    ++m_nSessionCounter;
    if (!m_pLaunchDelegate || m_pLaunchDelegate->UsesLaunchAd())
        GetAdServices().Clear();
    return true;
}

bool AppDelegateBase::StopAllHttpClients(bool keep) {
    if (keep)
        return true;
    if (m_pReloginClient)
        m_pReloginClient->Stop();
    if (m_pApiSvr)
        m_pApiSvr->StopClients();
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnBeforeSocketShutdown();
    m_sockets.CloseAll();
    if (m_pApiSvr)
        m_pApiSvr->ReleaseClients();
    m_pReloginClient.reset();
    m_bReloginPending = false;
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->OnAfterSocketShutdown();
    return true;
}

bool AppDelegateBase::ReloginWithToken() {
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!user)
        return false;
    m_pReloginClient.reset();
    CVQHttpClient* client = m_httpClients.CreateLoginHttpClient();
    if (!client)
        return false;
    client->retain();
    m_pReloginClient.reset(client);
    m_bReloginPending = m_pReloginClient->Login(
        user->m_strLoginName.c_str(), nullptr, nullptr, nullptr, nullptr, user->m_strExternalId.c_str(),
        user->m_strLoginToken.c_str(), m_nAppId, m_nClientVersion, this,
        httpresponse_selector(AppDelegateBase::OnReloginReply), 0, 0, nullptr, nullptr);
    return m_bReloginPending;
}

void AppDelegateBase::OnReloginReply(int status, vqHttpResponse* response, void*) {
    m_bReloginPending = false;
    CUserLoginInfo* user = GetLoginUserInfo();
    const std::string name = user ? user->m_strLoginName : std::string();
    // The account keeps its own external id: the token is never stored beside the saved accounts.
    const std::string external = user ? user->m_strExternalId : std::string();
    if (OnLoginReply(status, response, true, name.c_str(), external.c_str())) {
        vqSessionDataServices& session = GetSessionDataServices();
        session.ReadZoneList();
        session.ReadFriendList();
        session.RequestMetaPolicy();
        session.RequestUserPolicy();
        RefreshUserData(true);
    }
    if (m_pReloginClient)
        m_pReloginClient->Stop();
}
