#include "features/classboard/vqClassShowWaitingScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "features/classboard/vqClassShowDeviceInfoScene.h"
#include "features/classboard/vqClassShowObject.h"
#include "app/public/vqUpgradeOffer.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// The version record of the board's client; it names the installer's platform, not this one's.
constexpr const char* kVersionKey = "vqDivavu_Version_android";

// The reply of a board query when it is a JSON object whose result (or code) is 0; null otherwise.
vqJson* acceptedReply(vqHttpResponse* response) {
    vqJson* reply = response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

}  // namespace

vqClassShowWaitingScene::~vqClassShowWaitingScene() {
    if (m_pBoard && m_pBoard->GetWaitingScene() == this)
        m_pBoard->SetWaitingScene(nullptr);
    if (m_pBoard)
        m_pBoard->CancelRequestsOf(this);
    if (m_pDeviceInfoScene)
        m_pDeviceInfoScene->release();
    ReleaseLoginClient();
}

bool vqClassShowWaitingScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    SetStatusText("msg_info_classshow_loading");
    if (CLCBase* logo = CLCBase::AsControl(FindControl("logo")))
        logo->event.SetHandler(this, event_selector(vqClassShowWaitingScene::OnLogoEvent), nullptr);
    return true;
}

void vqClassShowWaitingScene::SetStatusText(const char* key) {
    auto* label = dynamic_cast<CLCText*>(FindControl("Label_4"));
    if (!label)
        return;
    label->SetText(GetMsgString((std::string("@") + key).c_str(), ""));
    vqClassShowDeviceInfoScene::CenterInParent(label);
}

bool vqClassShowWaitingScene::StartLogin(const vqLaunchLogin& login) {
    if (!m_pBoard)
        return false;
    std::string record = GetPlatformInterface().GetDeviceInfoText();
    if (record.empty()) {
        vqJson* settings = vqApp::GetShareSettings();
        vqJson* stored = settings ? settings->getObject("classshow", false) : nullptr;
        if (stored)
            stored->toString(&record);
    }
    if (record.empty() || !m_pBoard->ParseDeviceInfo(record.c_str())) {
        CCLog("board: no device record, the board starts unbound");
        return false;
    }
    m_login = login;
    QueryDeviceInfo();
    return true;
}

void vqClassShowWaitingScene::LoginAgain(const vqLaunchLogin& login) {
    m_login = login;
    Login();
}

void vqClassShowWaitingScene::RetryAfter(int failedStep, float seconds) {
    m_nStep = failedStep;
    m_fCountdown = seconds;
}

void vqClassShowWaitingScene::OnTick(float dt) {
    switch (m_nStep) {
        case kDeviceFailed:
        case kClassFailed:
        case kLoginFailed:
        case kVersionFailed:
        case kLoadingUserData:
            break;
        default:
            return;
    }
    m_fCountdown -= dt;
    if (m_fCountdown >= 0)
        return;
    switch (m_nStep) {
        case kDeviceFailed: QueryDeviceInfo(); break;
        case kClassFailed: QueryBindClass(); break;
        case kLoginFailed: Login(); break;
        case kVersionFailed: CheckVersion(); break;
        default:
            CCLog("board: the user data did not come in %.0f s, asked again", kUserDataTimeout);
            StartUserDataLoad();
            break;
    }
}

void vqClassShowWaitingScene::QueryDeviceInfo() {
    m_pBoard->SetStarted(false);
    m_nStep = kQueryingDevice;
    SetStatusText("msg_info_classshow_querydeviceinfo");
    vqJson body;
    m_pBoard->FillDeviceRecord(&body);
    if (!m_pBoard->PostBoardRequest("/classshow/api/queryVendorConfig", this,
                                    httpresponse_selector(vqClassShowWaitingScene::OnDeviceInfoReply), &body))
        OnDeviceInfoReply(0, nullptr, nullptr);
}

void vqClassShowWaitingScene::OnDeviceInfoReply(int status, vqHttpResponse* response, void*) {
    if (status != 200) {
        SetStatusText("msg_info_classshow_sockfailedquerydeviceinfo");
        RetryAfter(kDeviceFailed, kTransportRetry);
        return;
    }
    vqJson* reply = acceptedReply(response);
    const char* configText = reply ? reply->getString("config", nullptr) : nullptr;
    vqJson config;
    std::string written;
    if (!configText || !config.parse(configText) || !config.toString(&written) ||
        !m_pBoard->ParseDeviceInfo(written.c_str())) {
        SetStatusText("msg_info_classshow_failedquerydeviceinfo");
        RetryAfter(kDeviceFailed, kDeviceRetry);
        return;
    }
    GetPlatformInterface().SetClassBoardInfo(written);
    QueryBindClass();
}

void vqClassShowWaitingScene::QueryBindClass() {
    m_nStep = kQueryingClass;
    SetStatusText("msg_info_classshow_querybindclass");
    vqJson body;
    m_pBoard->FillDeviceIdentity(&body);
    if (!m_pBoard->PostBoardRequest("/classshow/api/queryDeviceClassInfo", this,
                                    httpresponse_selector(vqClassShowWaitingScene::OnClassInfoReply), &body))
        OnClassInfoReply(0, nullptr, nullptr);
}

void vqClassShowWaitingScene::OnClassInfoReply(int status, vqHttpResponse* response, void*) {
    if (status != 200) {
        SetStatusText("msg_info_classshow_sockfailedquerybindclass");
        RetryAfter(kClassFailed, kTransportRetry);
        return;
    }
    vqJson* reply = acceptedReply(response);
    if (reply && m_pBoard->ParseClassInfo(reply)) {
        PopDeviceInfoScene();
        Login();
        return;
    }
    // Not bound yet: the binding code stays up and the board asks again.
    ShowDeviceInfoScene();
    RetryAfter(kClassFailed, kClassRetry);
}

void vqClassShowWaitingScene::ShowDeviceInfoScene() {
    if (m_pDeviceInfoScene)
        return;
    m_pDeviceInfoScene = vqClassShowDeviceInfoScene::scene(m_pBoard);
    if (!m_pDeviceInfoScene)
        return;
    m_pDeviceInfoScene->retain();
    CCDirector::sharedDirector()->pushScene(m_pDeviceInfoScene);
}

void vqClassShowWaitingScene::PopDeviceInfoScene() {
    if (!m_pDeviceInfoScene)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackCount() > 1)
        director->popScene();
    m_pDeviceInfoScene->release();
    m_pDeviceInfoScene = nullptr;
}

void vqClassShowWaitingScene::Login() {
    if (m_pBoard)
        m_pBoard->SetStarted(false);
    unschedule(schedule_selector(vqClassShowWaitingScene::DropLoginClient));
    ReleaseLoginClient();
    m_pLoginClient = vqApp::CreateLoginHttpClient();
    if (!m_pLoginClient) {
        CCLog("board: no login client, the start stops");
        return;
    }
    m_pLoginClient->retain();
    m_nStep = kLoggingIn;
    SetStatusText("msg_info_classshow_logining");
    m_pLoginClient->Login(m_login.loginName.c_str(), m_login.password.c_str(), nullptr, nullptr, nullptr, "",
                          nullptr, vqApp::GetAppId(), vqApp::GetClientVersion(), this,
                          httpresponse_selector(vqClassShowWaitingScene::OnLoginAnswer), 0, 0, nullptr, nullptr);
}

void vqClassShowWaitingScene::OnLoginAnswer(int status, vqHttpResponse* response, void*) {
    // The client is done with; it goes after its delivery has returned.
    scheduleOnce(schedule_selector(vqClassShowWaitingScene::DropLoginClient), 0);
    const bool answered = status == 200 && response && response->result == 0;
    vqJson* reply = answered ? acceptedReply(response) : nullptr;
    if (reply && vqApp::OnLoginReply(status, response, true, m_login.loginName.c_str(), "")) {
        m_fLoginRetry = kLoginRetry;
        if (m_pBoard && m_pBoard->IsAutoUpgrade())
            CheckVersion();
        else
            StartUserDataLoad();
        return;
    }
    SetStatusText("msg_info_classshow_loginerror");
    // A refusal will not change by asking again at once; a lost connection may.
    RetryAfter(kLoginFailed, answered ? m_fLoginRetry : kLoginRetry);
    if (answered)
        m_fLoginRetry = std::min(m_fLoginRetry * 2, kLoginRetryMax);
}

void vqClassShowWaitingScene::DropLoginClient(float) {
    ReleaseLoginClient();
}

void vqClassShowWaitingScene::ReleaseLoginClient() {
    if (!m_pLoginClient)
        return;
    m_pLoginClient->CancelRequestsOf(this);
    vqApp::ReleaseHttpClient(m_pLoginClient);
    m_pLoginClient = nullptr;
}

void vqClassShowWaitingScene::CheckVersion() {
    m_nStep = kCheckingVersion;
    if (!vqApp::GetServerValue(kVersionKey, this, kvcallback_selector(vqClassShowWaitingScene::OnVersionValue),
                               nullptr))
        RetryAfter(kVersionFailed, kVersionRetry);
}

void vqClassShowWaitingScene::OnVersionValue(int result, void*, const char* text) {
    vqUpgradeOffer offer;
    // Installers are never run on this system, so a newer board client is only reported.
    if (result == 0 && vqUpgradeOffer::Parse(text, vqApp::GetClientVersion(), &offer))
        CCLog("board: version %d is offered, this client is %d; it is not installed here", offer.version,
              vqApp::GetClientVersion());
    StartUserDataLoad();
}

void vqClassShowWaitingScene::StartUserDataLoad() {
    m_nStep = kLoadingUserData;
    m_fCountdown = kUserDataTimeout;
    SetStatusText("msg_info_classshow_querybindclass");
    LoadUserData();
}

void vqClassShowWaitingScene::OnUserDataLoaded() {
    if (m_nStep == kLoadingUserData)
        StartBoard();
}

void vqClassShowWaitingScene::StartBoard() {
    m_nStep = kStarted;
    vqApp::RefreshUserData(false);
    SetStatusText("msg_info_classshow_loading");
    if (m_pBoard)
        m_pBoard->Start();
}

bool vqClassShowWaitingScene::OnLogoEvent(int event, void*, void*, void*) {
    if (event == CLCButton::kEventClicked)
        CountLogoTap(vq_now());
    return true;
}

void vqClassShowWaitingScene::CountLogoTap(int64_t now) {
    if (m_nLogoTaps > 0 && now - m_tFirstLogoTap < kExitTapWindow) {
        if (++m_nLogoTaps >= kExitTaps) {
            vqApp::QuitApp();
        }
        return;
    }
    m_nLogoTaps = 1;
    m_tFirstLogoTap = now;
}
