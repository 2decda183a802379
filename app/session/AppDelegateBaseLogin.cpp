// The login and main scenes, the session refresh after a login, the login server's client and the
// advert reports.

#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kLobbyAppId = 11;
constexpr const char* kBuiltInLoginHost = "login." VQ_SERVER_DOMAIN;
// The index into this table is also the index into m_strSoundFiles, so the order must match the
// code that picks a sound by number.
constexpr const char* kSoundNames[AppDelegateBase::kSoundFileCount] = {"newmsg.wav", "beep.wav", "over.wav"};

bool given(const char* text) {
    return text && *text;
}

// A member that converts to a number other than 0: a number, or a text that starts with one.
bool isNonZero(const vqJsonNode* node) {
    // A missing member counts as 0.
    if (!node)
        return false;
    switch (node->kind) {
        case vqJsonNode::kString:
            // strtod reads the leading number and ignores the rest: "12abc" gives 12 and counts,
            // while "0.0", "abc" and an empty text give 0 and do not. The text "true" also gives
            // 0, unlike a real boolean.
            return node->text && std::strtod(node->text, nullptr) != 0;
        case vqJsonNode::kBool:
            return node->value.b;
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
        case vqJsonNode::kFloat:
        case vqJsonNode::kDouble:
            return node->getNumberAsDouble() != 0;
        default:
            return false;
    }
}

}  // namespace

// Clears what the old session left before choosing where to go: a restored login leads to the main
// scene, otherwise the login scene is put up. False means that no login scene was shown or that
// the main scene refused. The unnamed text parameter is ignored.
bool AppDelegateBase::ShowLoginScene(bool force, bool flag, const char* userName, const char* authCode,
                                     const char*, bool flag2, const char* userToken) {
    CCDirector* director = CCDirector::hasSharedDirector() ? CCDirector::sharedDirector() : nullptr;
    if (director && director->getOpenGLView())
        director->getOpenGLView()->setShellTip(GetMsgString("@msg_shell_shellTips_contentNoLogin", ""));
    // Cancelled first, so that no reply to the old session's requests reaches this object after
    // the session has been left.
    CancelRequestsOf(this);
    GetSessionDataServices().ReleaseSchoolRecord();
    if (m_pSession)
        m_pSession->LeaveForLoginScene();

    // With force set, RestoreLastLogin is not even tried, so a stored login cannot skip the login
    // scene.
    if (!force && RestoreLastLogin()) {
        RemoveGlobalParam("exchange_user");
        return ShowMainScene();
    }
    std::unique_ptr<vqJson> autoLogin;
    // A name alone is not enough: it needs an auth code or a user token beside it. With neither,
    // autoLogin stays null and the scene gets no automatic login.
    if (given(userName) && (given(authCode) || given(userToken))) {
        autoLogin = std::make_unique<vqJson>();
        autoLogin->setString("username", userName);
        if (given(authCode))
            autoLogin->setString("authcode", authCode);
        if (given(userToken))
            autoLogin->setString("usertoken", userToken);
    }
    // The JSON stays owned here and is freed when this method returns, so the scene must not keep
    // the pointer.
    CCScene* scene = CreateLoginScene(autoLogin.get(), flag, flag2);
    if (!scene || !director)
        return false;
    // replaceScene needs a scene that is already running, so the first one has to be started with
    // runWithScene.
    if (director->getSceneStackCount() == 0)
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    return true;
}

CCScene* AppDelegateBase::CreateLoginScene(vqJson* autoLoginJson, bool flag, bool startInQrMode) {
    return GetLoginServices().CreateLoginScene(autoLoginJson, flag, startInQrMode);
}

// Builds no scene itself: it marks the lobby as the front app, starts the session clock, clears
// the end time and gets the sounds ready.
bool AppDelegateBase::ShowMainScene() {
    GetDialogServices().HideWaitingBox();
    m_nFrontAppId = kLobbyAppId;
    m_nSessionStartTime = Now();
    m_nSessionEndTime = 0;
    PrepareSoundFiles();
    return true;
}

// Sounds are played from the share folder; a copy that is missing there comes from the package again.
void AppDelegateBase::PrepareSoundFiles() {
    const std::string share = GetShareDir();
    if (share.empty())
        return;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    for (int i = 0; i < kSoundFileCount; ++i) {
        // The path is stored before the copy is tried, so an entry names its place in the share
        // folder even when copying fails.
        m_strSoundFiles[i] = share + "/" + kSoundNames[i];
        // A file already there is kept whatever its content; a changed sound in the package does
        // not replace it.
        if (vq_file_exists(m_strSoundFiles[i].c_str()))
            continue;
        std::string packaged = std::string("sound/") + kSoundNames[i];
        std::vector<std::uint8_t> bytes;
        if (!files->getFileBytes(files->fullPathForFilename(packaged.c_str()), bytes) || bytes.empty()) {
            CCLog("packaged sound %s is missing", packaged.c_str());
            continue;
        }
        // The folder must exist before the file can be written.
        vq_make_parent_dirs(m_strSoundFiles[i].c_str());
        if (!vq_write_file(m_strSoundFiles[i].c_str(), bytes.data(), static_cast<int64_t>(bytes.size())))
            CCLog("could not copy %s", packaged.c_str());
    }
}

// Without a logged-in session this only starts a login by token and answers true at once, leaving
// the setting request and the data refresh undone.
bool AppDelegateBase::OnLoginSucceeded() {
    if (!IsLoggedIn()) {
        ReloginWithToken();
        return true;
    }
    if (CVQHttpClient* api = GetApiSvr()->GetApiSocket())
        api->Request("/rest/userinfo/get_client_setting.ashx", this,
                     httpresponse_selector(AppDelegateBase::OnClientSettingReply), nullptr);
    RefreshUserData(true);
    return true;
}

// Takes over just the sound setting from the server. A failed status, a reply whose result is not
// 0 or missing user settings leave the local value as it was.
void AppDelegateBase::OnClientSettingReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    vqJson* userSettings = GetUserSettings();
    if (!reply || NormalizeReplyResult(reply) != 0 || !userSettings)
        return;
    std::vector<vqJsonNode*>* settings = reply->getArray("settings");
    if (!settings)
        return;
    bool changed = false;
    for (vqJsonNode* node : *settings) {
        vqJson* setting = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // Names are compared without regard to case. If the list holds several sound entries, the
        // last one wins, and the file is still written just once after the loop.
        if (!setting || strcasecmp(setting->getString("name", ""), "sound") != 0)
            continue;
        // Stored as 1 or 0 whatever form the server used: "1", 1 and true give 1, while "0" or a
        // missing value gives 0.
        userSettings->setInt("NewMsgVoice", isNonZero(setting->findNode("value", false)) ? 1 : 0);
        changed = true;
    }
    if (changed)
        SaveUserSettings();
}

bool AppDelegateBase::SaveUserSettings() {
    return m_pSession && m_pDirMng && m_pSession->SaveUserSettings(m_pDirMng->GetUserSettingsFile());
}

// A value of 1 is sent as [{"name":"sound","value":"1"}]; null is sent as an empty text. Without
// an API client nothing is sent and the answer is false.
bool AppDelegateBase::SaveSoundSetting(const char* value) {
    CVQHttpClient* api = GetApiSvr()->GetApiSocket();
    if (!api)
        return false;
    // The value is written as a JSON string, so a quote in it cannot change the list.
    std::string settings = "[{\"name\":\"sound\",\"value\":";
    vqJsonNode::appendQuotedText(&settings, value ? value : "");
    settings += "}]";
    vqHttpParams form;
    form.add("settings", settings.c_str());
    return api->PostForm("/rest/userinfo/save_client_setting.ashx", nullptr, nullptr, nullptr, false, &form);
}

// Starts a row of loads without waiting for their replies, so true does not mean that the data has
// arrived. Without an API client only the asset and message count requests made directly here are
// left out.
bool AppDelegateBase::RefreshUserData(bool full) {
    vqShellServices& shell = GetShellServices();
    vqSessionDataServices& session = GetSessionDataServices();
    shell.ReadAppList(full, false);
    session.RequestAppGroups();
    session.LoadUserAssets();
    CVQHttpClient* api = GetApiSvr()->GetApiSocket();
    if (api)
        api->Request("/rest/asset/userasset.ashx", this, httpresponse_selector(AppDelegateBase::OnAssetReply),
                     nullptr);
    session.RequestGiftCount();
    session.RequestSignInReward();
    session.RequestSignInInfo();
    if (m_pSession)
        m_pSession->SetMsgCountTime(Now());
    if (api)
        api->Request("/msgcenter/newmsgcount", this,
                     httpresponse_selector(AppDelegateBase::OnNewMsgCountReply), nullptr);
    session.LoadCourseInfo();
    GetWebViewServices().AddPageEventListener("globalevent");
    return true;
}

// The request is made with this object as target, which lets CancelRequestsOf(this) drop it; the
// reply itself is handled by the session data services.
void AppDelegateBase::OnAssetReply(int status, vqHttpResponse* response, void*) {
    GetSessionDataServices().OnAssetReply(status, response);
}

void AppDelegateBase::OnNewMsgCountReply(int status, vqHttpResponse* response, void*) {
    GetSessionDataServices().OnNewMsgCountReply(status, response);
}

const char* AppDelegateBase::GetDeviceKindName() const {
    static const char* const kNames[] = {"browser",     "win",    "wp",  "android_phone",
                                         "android_pad", "iphone", "ipad"};
    constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    // Kinds count from 1 while the table counts from 0: 1 is "browser", 4 is "android_phone" and 7
    // is "ipad"; 0 and 8 give "unknown". The order of the names is therefore fixed.
    return m_nDeviceKind >= 1 && m_nDeviceKind <= kCount ? kNames[m_nDeviceKind - 1] : "unknown";
}

const char* AppDelegateBase::GetDefaultLoginServerUrl() {
    // Static, so the returned pointer stays valid after the call.
    static const std::string url = std::string("https://") + kBuiltInLoginHost;
    return url.c_str();
}

// A target may have requests with any of these three, and each of them may be absent, so all are
// checked in turn.
void AppDelegateBase::CancelRequestsOf(CCObject* target) {
    if (m_pReloginClient)
        m_pReloginClient->CancelRequestsOf(target);
    if (m_pApiSvr)
        m_pApiSvr->CancelRequestsOf(target);
    if (m_pLaunchDelegate)
        m_pLaunchDelegate->CancelRequestsOf(target);
}
