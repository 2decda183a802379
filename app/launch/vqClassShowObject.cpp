#include "app/launch/vqClassShowObject.h"

#include "app/AppDelegateBase.h"
#include "app/launch/vqClassShowWaitingScene.h"
#include "app/launch/vqDeviceAccount.h"
#include "app/server/vqApiSvr.h"
#include "app/services/vqShellServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"

#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kLaunchTypeClassShow = 2;

std::string stringOf(vqJson* json, const char* key) {
    const char* value = json->getString(key, "");
    return value ? value : "";
}

void setWhenNotEmpty(vqJson* json, const char* key, const std::string& value) {
    if (!value.empty())
        json->setStdString(key, value);
}

}  // namespace

vqClassShowObject* vqClassShowObject::create() {
    auto* board = new vqClassShowObject();
    board->autorelease();
    return board;
}

vqClassShowObject::vqClassShowObject() : m_tLastIdleReloginCheck(vq_now()), m_tLastIdleSceneCheck(vq_now()) {}

vqClassShowObject::~vqClassShowObject() {
    if (CCDirector::hasSharedDirector())
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (m_pWaitingScene)
        m_pWaitingScene->SetBoard(nullptr);
    ReleaseHttpClient();
}

bool vqClassShowObject::ParseDeviceInfo(const char* text) {
    vqJson record;
    if (!text || !record.parse(text))
        return false;
    m_nClassId = 0;
    m_nCardVendor = 0;
    m_nGrade = 0;
    m_nSchoolId = 0;
    m_strDeviceSerial.clear();
    m_nVendorId = record.getInt("vendorid", 0);
    m_nDeviceId = record.getInt("deviceid", 0);
    m_nAngle = record.getInt("angle", 0);
    m_bLandscape = record.getBool("landscape", false);
    m_strDisplay = stringOf(&record, "display");
    m_strBrand = stringOf(&record, "brand");
    m_strFingerprint = stringOf(&record, "fingerprint");
    m_strManufacturer = stringOf(&record, "manufacturer");
    m_strSerial = stringOf(&record, "serial");
    m_bAutoUpgrade = record.getBool("autoupgrade", false);
    return true;
}

void vqClassShowObject::FillDeviceRecord(vqJson* json) {
    json->setInt("vendorid", m_nVendorId);
    json->setInt("deviceid", m_nDeviceId);
    json->setStdString("deviceserial", m_strDeviceSerial);
    setWhenNotEmpty(json, "display", m_strDisplay);
    setWhenNotEmpty(json, "brand", m_strBrand);
    setWhenNotEmpty(json, "fingerprint", m_strFingerprint);
    setWhenNotEmpty(json, "manufacturer", m_strManufacturer);
    setWhenNotEmpty(json, "serial", m_strSerial);
}

void vqClassShowObject::FillDeviceIdentity(vqJson* json) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (m_strDeviceSerial.empty() && app)
        m_strDeviceSerial = app->GetDeviceName();
    json->setInt("vendorid", m_nVendorId);
    json->setInt("deviceid", m_nDeviceId);
    json->setStdString("deviceserial", m_strDeviceSerial);
}

bool vqClassShowObject::ParseClassInfo(vqJson* reply) {
    const int classId = reply ? reply->getInt("classid", 0) : 0;
    if (classId < 1)
        return false;
    m_nClassId = classId;
    m_nGrade = reply->getInt("grade", 0);
    m_nSchoolId = reply->getInt("schoolid", 0);
    m_strCityCode = stringOf(reply, "citycode");
    m_nCardVendor = reply->getInt("cardVendor", 0);
    m_nSchoolVersion = reply->getInt("schoolVersion", 0);
    m_bFaceGranted = reply->getInt("facegrant", 0) == 1;
    m_strDesc = stringOf(reply, "desc");
    return true;
}

std::string vqClassShowObject::BuildBindUri() const {
    char head[96];
    std::snprintf(head, sizeof(head), "vqshell://divavu/binddevice?vendorid=%u&deviceid=%u&deviceserial=",
                  static_cast<unsigned>(m_nVendorId), static_cast<unsigned>(m_nDeviceId));
    return head + m_strDeviceSerial;
}

std::string vqClassShowObject::BuildHomeUri() const {
    auto u = [](int value) { return std::to_string(static_cast<unsigned>(value)); };
    return "vqshell://vqapp?appid=" + std::to_string(kHomeAppId) + "&_reactParam=/homeparam/" + u(m_nSchoolId) +
           "/" + u(m_nClassId) + "/" + m_strCityCode + "/" + u(m_nVendorId) + "/" + u(m_nDeviceId) + "/" +
           m_strDeviceSerial + "/" + u(m_nSchoolVersion) + "/" + (m_bFaceGranted ? "1" : "0");
}

std::string vqClassShowObject::ApiBaseUrl() {
    AppDelegateBase* app = GetAppDelegateBase();
    vqJson* settings = app ? app->GetShareSettings() : nullptr;
    std::string base = settings ? settings->getChildString("setting", kApiSetting, "") : "";
    static bool plainHttpLogged = false;
    if (vqApiSvr::DefaultToHttps(&base) && !plainHttpLogged) {
        plainHttpLogged = true;
        CCLog("the class-board API is reached over plain http");
    }
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

CVQHttpClient* vqClassShowObject::GetHttpClient() {
    if (m_pHttpClient)
        return m_pHttpClient;
    if (ApiBaseUrl().empty())
        return nullptr;
    CVQHttpClient* client = CVQHttpClient::create();
    // Each worker reads the time-out once when it starts.
    client->SetDefaultTimeout(kTimeoutSeconds);
    if (!client->Start("", "", 0, kWorkerCount)) {
        CCLog("the class-board client did not start");
        client->Stop();
        client->WaitForWorkers();
        return nullptr;
    }
    client->retain();
    m_pHttpClient = client;
    return m_pHttpClient;
}

bool vqClassShowObject::PostBoardRequest(const char* path, CCObject* target, SEL_HttpResponse callback,
                                         vqJson* json) {
    if (!path || !*path)
        return false;
    CVQHttpClient* client = GetHttpClient();
    if (!client)
        return false;
    const std::string url = path[0] == '/' ? ApiBaseUrl() + path : std::string(path);
    return client->RequestJsonBody(url.c_str(), target, callback, nullptr, true, json);
}

void vqClassShowObject::CancelRequestsOf(CCObject* target) {
    if (m_pHttpClient)
        m_pHttpClient->CancelRequestsOf(target);
}

void vqClassShowObject::ReleaseHttpClient() {
    if (!m_pHttpClient)
        return;
    CVQHttpClient* client = m_pHttpClient;
    m_pHttpClient = nullptr;
    client->CancelRequestsOf(nullptr);
    // The release lets go of the board's reference.
    AppDelegateBase::ReleaseHttpClient(client);
}

void vqClassShowObject::SetPaused(bool paused) {
    if (m_pHttpClient)
        m_pHttpClient->SetPaused(paused);
}

void vqClassShowObject::Start() {
    m_bStarted = true;
    AppDelegateBase* app = GetAppDelegateBase();
    if (m_strDeviceSerial.empty() && app)
        m_strDeviceSerial = app->GetDeviceName();
    if (app)
        app->RestartLaunch();
}

void vqClassShowObject::Tick(float dt) {
    if (!m_bStarted) {
        if (m_pWaitingScene)
            m_pWaitingScene->OnTick(dt);
        return;
    }
    CheckIdleRelogin(vq_now());
}

bool vqClassShowObject::CheckIdleRelogin(int64_t now) {
    if (!m_bIdleReloginEnabled || now - m_tLastIdleReloginCheck <= m_nIdleReloginSeconds)
        return false;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return false;
    // While the home page takes the cards the board's own account is working; a card user who was
    // signed in from the page is signed out when the board is left alone.
    if (m_bCardRouting) {
        const std::string device = vqDeviceAccount::Read(app->GetShareSettings(), kLaunchTypeClassShow).loginName;
        const std::string signedIn = app->GetLoginName();
        if (signedIn.empty() || signedIn == device)
            return false;
    }
    if (!GetPlatformInterface().IsIdleLongerThan(m_nIdleReloginSeconds))
        return false;
    m_tLastIdleReloginCheck = now;
    m_tLastIdleSceneCheck = now;
    app->ShowWindowAndLogin();
    return true;
}

void vqClassShowObject::OpenBoardHome() {
    vqShellServices& shell = GetShellServices();
    if (!shell.FindAppInfo(kHomeAppId))
        return;
    shell.RunURI(BuildHomeUri().c_str());
    m_bHomePending = false;
    m_bCardRouting = true;
}

bool vqClassShowObject::OnLaunchFinished() {
    if (m_bHomePending) {
        m_bHomePending = false;
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(vqClassShowObject::OpenBoardHomeOnce), this, 0, 0, 0, false);
    }
    return true;
}

void vqClassShowObject::OpenBoardHomeOnce(float) {
    OpenBoardHome();
}

void vqClassShowObject::OnHomeWindowClosed() {
    m_bHomePending = true;
    m_bCardRouting = false;
}

void vqClassShowObject::EnableScreenSaver(bool enable) {
    GetPlatformInterface().ResetIdleTimer();
    m_bSlideshowEnabled = enable;
}
