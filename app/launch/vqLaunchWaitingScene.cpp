#include "app/launch/vqLaunchWaitingScene.h"
#include "app/server/vqHttpClients.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqShellServices.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Panels of the shared launch layout that only the advert launch shows.
constexpr const char* kAdPanels[] = {"Panel_1", "Panel_5", "Panel_6"};

std::string formatted(const char* format, const std::string& value) {
    std::string text;
    FormatMsgString(&text, format, value.c_str());
    return text;
}

}  // namespace

vqLaunchWaitingScene::~vqLaunchWaitingScene() {
    DropDownload();
    ReleaseLoginClient();
}

bool vqLaunchWaitingScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    for (const char* name : kAdPanels) {
        if (CCNode* panel = FindControl(name))
            panel->setVisible(false);
    }
    return true;
}

void vqLaunchWaitingScene::onEnter() {
    if (m_nStep != kDone) {
        vqLaunchScene::onEnter();
        return;
    }
    CEasyScene::onEnter();
    // A finished waiting scene leaves. Entered again as the last scene, what the launch opened over it has
    // closed (a single tool in a process of its own): the program ends, as closing its window does, instead
    // of showing a waiting scene laid out for another window size.
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackCount() > 1)
        director->popScene();
    else if (AppDelegateBase* app = GetAppDelegateBase())
        app->QuitApp();
}

bool vqLaunchWaitingScene::StartLogin(const vqLaunchLogin& login) {
    m_bCheckVersion = login.mode == 1;
    m_strUserName = login.loginName;
    if (m_strUserName.empty())
        return false;
    m_strAuthCode.clear();
    m_strUserToken.clear();
    if (!login.password.empty())
        m_strAuthCode = login.password;
    else if (!login.token.empty())
        m_strUserToken = login.token;
    else
        return false;
    SendLogin();
    return true;
}

void vqLaunchWaitingScene::SendLogin() {
    ShowWaitingBox();
    m_nStep = kLoggingIn;
    unschedule(schedule_selector(vqLaunchWaitingScene::DropLoginClient));
    ReleaseLoginClient();
    AppDelegateBase* app = GetAppDelegateBase();
    m_pLoginClient = app ? app->GetHttpClientFactory().CreateLoginHttpClient() : nullptr;
    if (!m_pLoginClient)
        return;
    m_pLoginClient->retain();
    const char* authCode = m_strAuthCode.empty() ? nullptr : m_strAuthCode.c_str();
    const char* token = m_strUserToken.empty() ? nullptr : m_strUserToken.c_str();
    m_pLoginClient->Login(m_strUserName.c_str(), authCode, nullptr, nullptr, nullptr, "", token,
                          app->GetAppId(), app->GetClientVersion(), this,
                          httpresponse_selector(vqLaunchWaitingScene::OnLoginAnswer), 0, 0, nullptr, nullptr);
}

void vqLaunchWaitingScene::DropLoginClient(float) {
    ReleaseLoginClient();
}

void vqLaunchWaitingScene::ReleaseLoginClient() {
    if (!m_pLoginClient)
        return;
    m_pLoginClient->CancelRequestsOf(this);
    vqHttpClients::ReleaseHttpClient(m_pLoginClient);
    m_pLoginClient = nullptr;
}

void vqLaunchWaitingScene::OnLoginAnswer(int status, vqHttpResponse* response, void*) {
    // The client is done with; it goes after its delivery has returned.
    scheduleOnce(schedule_selector(vqLaunchWaitingScene::DropLoginClient), 0);
    AppDelegateBase* app = GetAppDelegateBase();
    vqJson* reply = response ? response->getJson() : nullptr;
    // A refusal is answered here alone: the application's own notice would end at the login screen,
    // which a classroom device does not have.
    const bool granted = status == 200 && response->result == 0 && reply && NormalizeReplyResult(reply) == 0;
    if (granted && app && app->OnLoginReply(status, response, true, m_strUserName.c_str(), "")) {
        ContinueAfterLogin();
        return;
    }
    if (status == 200 && reply && GoesOnWithoutUser(NormalizeReplyResult(reply))) {
        CCLog("launch: the login was refused with %d, the launch goes on without a user",
              NormalizeReplyResult(reply));
        OnUserDataLoaded();
        return;
    }
    m_nStep = kLoginFailed;
    ShowRetryBox(reply ? formatted("@error_loginbywaiting", reply->getString("msg", ""))
                       : GetMsgString("@error_connectfail", ""));
}

std::string vqLaunchWaitingScene::SplashPathBeside(const std::string& current, const char* name) {
    const size_t cut = current.find_last_of("/\\");
    return (cut == std::string::npos ? current : current.substr(0, cut)) + "/" + name;
}

void vqLaunchWaitingScene::ShowSplashPicture(const char* name) {
    if (auto* image = dynamic_cast<CLCImage*>(FindControl("Image_7")))
        image->SetImageFile(SplashPathBeside(image->GetTypeText(), name).c_str());
}

void vqLaunchWaitingScene::ShowWaitingBox() {
    if (m_bWaitBoxShown)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    m_bWaitBoxShown = true;
}

void vqLaunchWaitingScene::HideWaitingBox() {
    if (!m_bWaitBoxShown)
        return;
    GetDialogServices().HideWaitingBox();
    m_bWaitBoxShown = false;
}

void vqLaunchWaitingScene::ShowRetryBox(const std::string& message) {
    HideWaitingBox();
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.ShowMsgBox(message.c_str(), "", kMsgBoxOk | kMsgBoxCancel, this,
                       msgbox_selector(vqLaunchWaitingScene::OnRetryBoxAnswer));
    dialogs.SetMsgBoxButtonText(this, kRetryButton, "@btntxt_retry");
    dialogs.SetMsgBoxButtonText(this, kQuitButton, "@btntxt_quit");
}

void vqLaunchWaitingScene::OnRetryBoxAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked)
        return;
    if (buttonId == kQuitButton) {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->QuitApp();
    } else if (buttonId == kRetryButton && m_nStep == kLoginFailed) {
        SendLogin();
    }
}

bool vqLaunchWaitingScene::ContinueAfterLogin() {
    if (m_bCheckVersion)
        CheckVersion();
    else
        StartUserDataLoad();
    return true;
}

void vqLaunchWaitingScene::CheckVersion() {
    m_nStep = kCheckingVersion;
    AppDelegateBase* app = GetAppDelegateBase();
    std::string key;
    if (app)
        app->GetLaunchQuestions().GetVersionKey(&key, 0);
    if (!app || !app->GetKeyValueStore().GetServerValue(key.c_str(), this,
                                     kvcallback_selector(vqLaunchWaitingScene::OnVersionValue), nullptr))
        StartUserDataLoad();
}

void vqLaunchWaitingScene::OnVersionValue(int result, void*, const char* text) {
    AppDelegateBase* app = GetAppDelegateBase();
    vqUpgradeOffer offer;
    if (result != 0 || !app || !vqUpgradeOffer::Parse(text, app->GetClientVersion(), &offer)) {
        StartUserDataLoad();
        return;
    }
    CCLog("launch: version %d is offered, this client is %d", offer.version, app->GetClientVersion());
    if (!StartUpgradeDownload(offer))
        OnUpgradeFailed();
}

bool vqLaunchWaitingScene::AcceptsUpgradeSource(const std::string& url) {
    AppDelegateBase* app = GetAppDelegateBase();
    std::vector<std::string> hosts;
    for (int entry = 0; app && entry < vqServerEntries::kServerEntryCount; ++entry)
        hosts.push_back(app->GetServerEntries().Get(static_cast<vqServerEntries::ServerEntry>(entry)).host);
    vqJson* settings = app ? app->GetShareSettings() : nullptr;
    const bool loopbackHttp = settings && settings->getChildInt("upgrade", "allowloopbackhttp", 0) == 1;
    return vqUpgradeSource(hosts, loopbackHttp).Accepts(url);
}

bool vqLaunchWaitingScene::StartUpgradeDownload(const vqUpgradeOffer& offer) {
    if (!AcceptsUpgradeSource(offer.url)) {
        CCLog("launch: the newer client is not taken from %s: only https from a platform host",
              offer.url.c_str());
        return false;
    }
    DropDownload();
    m_pDownload = CDownloadTask::create();
    m_pDownload->retain();
    if (!m_pDownload->Init(offer.url.c_str()))
        return false;
    m_offer = offer;
    m_strInstallerPath = m_pDownload->GetLocalPath();
    if (m_strInstallerPath.empty())
        return false;
    vq_remove(m_strInstallerPath.c_str());
    HideWaitingBox();
    GetDialogServices().ShowMsgBox("@msg_downloadingnotmalapp", "", 0, this,
                                   msgbox_selector(vqLaunchWaitingScene::OnFinalBoxAnswer));
    m_pDownload->SetHandler(this, event_selector(vqLaunchWaitingScene::OnUpgradeDownloadEvent), nullptr);
    m_pDownload->Start();
    return true;
}

bool vqLaunchWaitingScene::OnUpgradeDownloadEvent(int kind, void* value, void*, void*) {
    switch (kind) {
        case CBackgroundTask::kRunning: {
            const int percent = static_cast<int>(reinterpret_cast<intptr_t>(value));
            std::string text = GetMsgString("@msg_downloadingnotmalapp", "") + std::string(" ") +
                               std::to_string(percent) + "%";
            GetDialogServices().SetMsgBoxText(this, text.c_str());
            break;
        }
        case CBackgroundTask::kDone:
            GetDialogServices().CloseMsgBoxOf(this);
            OnUpgradeDownloaded();
            break;
        case CBackgroundTask::kFailed:
        case CBackgroundTask::kNotAvailableYet:
            GetDialogServices().CloseMsgBoxOf(this);
            OnUpgradeFailed();
            break;
        default:
            break;
    }
    return true;
}

void vqLaunchWaitingScene::OnUpgradeDownloaded() {
    if (!vq_file_exists(m_strInstallerPath.c_str())) {
        StartUserDataLoad();
        return;
    }
    if (!vqUpgradeSource::Matches(m_strInstallerPath, m_offer.sha256)) {
        CCLog("launch: the downloaded client does not match its SHA-256 and is deleted");
        vq_remove(m_strInstallerPath.c_str());
        OnUpgradeFailed();
        return;
    }
    // The installer is not started from here: the user installs it and starts the new client.
    m_nStep = kUpgradeFailed;
    ShowFinalBox(formatted("@msg_upgrade_saved", m_strInstallerPath));
}

void vqLaunchWaitingScene::OnUpgradeFailed() {
    m_nStep = kUpgradeFailed;
    ShowFinalBox(GetMsgString("@msg_upgrade_failed", ""));
}

void vqLaunchWaitingScene::ShowFinalBox(const std::string& message) {
    HideWaitingBox();
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.ShowMsgBox(message.c_str(), "", kMsgBoxOk, this,
                       msgbox_selector(vqLaunchWaitingScene::OnFinalBoxAnswer));
    dialogs.SetMsgBoxButtonText(this, vqAnswers::kOk, "@btntxt_quit");
}

void vqLaunchWaitingScene::OnFinalBoxAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk ||
        (m_nStep != kUpgradeFailed && m_nStep != kToolMissing))
        return;
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->QuitApp();
}

void vqLaunchWaitingScene::TellToolMissing() {
    m_nStep = kToolMissing;
    ShowFinalBox(GetMsgString("@msg_classtool_missing", ""));
}

void vqLaunchWaitingScene::DropDownload() {
    CDownloadTask::Drop(m_pDownload);
}

void vqLaunchWaitingScene::StartUserDataLoad() {
    m_nStep = kLoadingUserData;
    LoadUserData();
}

void vqLaunchWaitingScene::OnUserDataLoaded() {
    HideWaitingBox();
    m_nStep = kDone;
    if (AppDelegateBase* app = GetAppDelegateBase()) {
        app->RefreshUserData(false);
        app->RestartLaunch();
    }
}
