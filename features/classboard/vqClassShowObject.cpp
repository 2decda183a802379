#include "features/classboard/vqClassShowObject.h"

#include "app/public/CReturnBuf.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "features/classboard/vqClassShowIdleScene.h"
#include "features/classboard/vqClassShowPhotoUploads.h"
#include "features/classboard/vqClassShowUserCache.h"
#include "features/classboard/vqSyncFaceUserCache.h"
#include "app/public/vqDownloadDirCopies.h"
#include "features/classboard/vqClassShowWaitingScene.h"
#include "app/public/vqDeviceAccount.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqShellServices.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "app/public/CUserLoginInfo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqWebViewServices.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kLaunchTypeClassShow = 2;
// When the last board request was paced, shared by the whole process.
int64_t g_lastPacing = 0;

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

vqClassShowObject::vqClassShowObject()
    : m_tLastIdleReloginCheck(vq_now()),
      m_tLastIdleSceneCheck(vq_now()),
      m_pPhotos(vqClassShowPhotoUploads::create(&m_attendance, [this] { SaveAttendance(); })) {
    m_pPhotos->retain();
}

vqClassShowObject::~vqClassShowObject() {
    if (CCDirector::hasSharedDirector())
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (m_pWaitingScene)
        m_pWaitingScene->SetBoard(nullptr);
    if (m_pIdleScene)
        m_pIdleScene->SetBoard(nullptr);
    if (m_pUserCache)
        m_pUserCache->release();
    m_pPhotos->Stop();
    m_pPhotos->release();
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
    if (m_strDeviceSerial.empty())
        m_strDeviceSerial = vqApp::GetDeviceName();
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
    vqJson* settings = vqApp::GetShareSettings();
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
                                         vqJson* json, void* userData, Trace trace) {
    if (!path || !*path)
        return false;
    CVQHttpClient* client = GetHttpClient();
    if (!client)
        return false;
    const std::string url = path[0] == '/' ? ApiBaseUrl() + path : std::string(path);
    vqHttpRequest* request = client->NewRequest(url.c_str());
    if (!request)
        return false;
    if (json) {
        request->method = vqHttpRequest::POST;
        request->setJsonBody(json);
    }
    // What the platform tells a board of its school's users it tells the board's own session only.
    const std::string session = vqApp::GetSessionValue();
    if (!session.empty())
        request->addCookie("sc1", session.c_str());
    request->wantResponse = true;
    request->hideData = trace == Trace::Hidden;
    return client->Enqueue(request, target, callback, userData, CVQHttpClient::kQueueNormal, false);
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
    vqApp::ReleaseHttpClient(client);
}

void vqClassShowObject::SetPaused(bool paused) {
    if (m_pHttpClient)
        m_pHttpClient->SetPaused(paused);
}

void vqClassShowObject::Start() {
    m_bStarted = true;
    if (m_strDeviceSerial.empty())
        m_strDeviceSerial = vqApp::GetDeviceName();
    if (!m_bAttendanceLoaded && !AttendanceFolder().empty()) {
        m_bAttendanceLoaded = true;
        m_attendance.Load(AttendanceFolder(), BoardRecord());
    }
    StartUserCache();
    vqJson* settings = vqApp::GetShareSettings();
    if (m_slides.IsEmpty() && settings)
        m_slides.Load(settings->getObject("classshow", false));
    vqApp::RestartLaunch();
}

void vqClassShowObject::StartUserCache() {
    if (!m_pUserCache) {
        m_pUserCache = new vqClassShowUserCache(this);
        // The school's personal data stays in the account's own folder; without one it is kept in memory.
        const std::string share = vqApp::GetUserShareDir();
        if (!share.empty())
            m_pUserCache->SetFolder(share + (share.back() == '/' ? "" : "/") + "usercache");
    }
    if (m_pUserCache->GetSchoolId() != m_nSchoolId) {
        m_pUserCache->SetSchoolId(m_nSchoolId);
        if (!m_pUserCache->GetPath().empty() && !m_pUserCache->Load(m_pUserCache->GetPath()))
            CCLog("board: the user cache file could not be written");
    }
    m_pUserCache->StartFaceSync();
    if (m_bFaceGranted)
        GetPlatformInterface().SetBoardFaceUse();
}

bool vqClassShowObject::HandleDeviceEvent(CReturnBuf* record) {
    vqSyncFaceUserCache* faces = m_pUserCache ? m_pUserCache->GetFaceSync() : nullptr;
    return record && record->m_nType == vqSyncFaceUserCache::kEventKind && faces && faces->HandleEvent(record);
}

void vqClassShowObject::OnFaceRecognised(const vqClassShowUserItem& user, const std::string& picturePath) {
    GetPlatformInterface().ResetIdleTimer();
    // The engine's picture becomes the board's own copy, which the page may show and upload.
    std::string copy;
    int64_t size = 0;
    if (!picturePath.empty() && DupFileToDownloadDir(picturePath, &copy, &size, "imfile", false))
        copy = CResourceRef("imfile", copy.c_str()).GetLocalPath();
    else
        copy.clear();
    if (!picturePath.empty())
        vq_remove(picturePath.c_str());
    m_strCardInput.clear();
    m_nCardInputMs = 0;
    const int userId = user.ints[vqClassShowUserItem::kUserId];
    if (!m_bCardRouting) {
        OpenHomeForSignedInUser(userId);
        return;
    }
    RememberCardUser(userId, user.texts[vqClassShowUserItem::kPhone]);
    vqJson event;
    event.setInt("userid", userId);
    event.setInt("schoolid", user.ints[vqClassShowUserItem::kSchoolId]);
    event.setInt("classid", user.ints[vqClassShowUserItem::kClassId]);
    event.setInt("role", user.ints[vqClassShowUserItem::kRole]);
    event.setStdString("name", user.texts[vqClassShowUserItem::kName]);
    event.setStdString("phone", user.texts[vqClassShowUserItem::kPhone]);
    std::string card;
    for (auto text : {vqClassShowUserItem::kCard, vqClassShowUserItem::kCard2, vqClassShowUserItem::kCard3}) {
        if (card.empty())
            card = user.texts[text];
    }
    event.setStdString("cardno", card);
    event.setInt("vendorid", m_nVendorId);
    event.setInt("deviceid", m_nDeviceId);
    event.setStdString("image", copy);
    event.setStdString("serial", m_strDeviceSerial);
    GetWebViewServices().SendEventToTopPage("onFaceRecognise", &event);
}

void vqClassShowObject::Tick(float dt) {
    if (!m_bStarted) {
        if (m_pWaitingScene)
            m_pWaitingScene->OnTick(dt);
        return;
    }
    const int64_t now = vq_now();
    if (CheckIdleRelogin(now))
        return;
    CheckIdleScene(now);
    if (m_nLastCardUser && now - m_tLastCardUser > kCardUserSeconds)
        ForgetCardUser();
    if (!m_strCardInput.empty() && vq_now_milliseconds() - m_nCardInputMs > kCardWaitMs)
        ProcessCard();
    PumpRequests(false);
    if (m_pUserCache)
        m_pUserCache->Tick();
}

bool vqClassShowObject::CheckIdleRelogin(int64_t now) {
    if (!m_bIdleReloginEnabled || now - m_tLastIdleReloginCheck <= m_nIdleReloginSeconds)
        return false;
    // Only a running launch signs the board in again.
    if (!vqApp::GetLaunchDelegate())
        return false;
    // While the home page takes the cards the board's own account is working; a card user who was
    // signed in from the page is signed out when the board is left alone.
    if (m_bCardRouting) {
        const std::string device =
            vqDeviceAccount::Read(vqApp::GetShareSettings(), kLaunchTypeClassShow).loginName;
        const std::string signedIn = vqApp::GetLoginName();
        if (signedIn.empty() || signedIn == device)
            return false;
    }
    if (!GetPlatformInterface().IsIdleLongerThan(m_nIdleReloginSeconds))
        return false;
    m_tLastIdleReloginCheck = now;
    m_tLastIdleSceneCheck = now;
    vqApp::ShowWindowAndLogin();
    return true;
}

void vqClassShowObject::CheckIdleScene(int64_t now) {
    if (m_pIdleScene || now - m_tLastIdleSceneCheck <= m_nSlideshowIdleSeconds)
        return;
    m_tLastIdleSceneCheck = now;
    if (!CanShowIdleScene())
        return;
    if (CCScene* scene = vqClassShowIdleScene::scene(this))
        CCDirector::sharedDirector()->pushScene(scene);
}

bool vqClassShowObject::CanShowIdleScene() {
    return m_bSlideshowEnabled && GetPlatformInterface().IsIdleLongerThan(m_nSlideshowIdleSeconds) &&
           SelectSlide(false);
}

bool vqClassShowObject::SelectSlide(bool advance) {
    return m_slides.Select(advance, vq_now());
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

std::string vqClassShowObject::AttendanceFolder() {
    return vqApp::GetLoginUserDir();
}

void vqClassShowObject::SaveAttendance() {
    // Without a signed-in account there is no folder of its own: the queue then stays in memory.
    const std::string folder = AttendanceFolder();
    if (folder.empty() || !m_attendance.Save(folder))
        CCLog("board: the attendance queue could not be saved");
}

vqClassShowAttendanceRecord vqClassShowObject::BoardRecord() const {
    vqClassShowAttendanceRecord record;
    record.schoolVersion = m_nSchoolVersion;
    record.vendorId = m_nVendorId;
    record.deviceId = m_nDeviceId;
    record.deviceSerial = m_strDeviceSerial;
    return record;
}

bool vqClassShowObject::OnCardScanned(const std::string& text) {
    GetPlatformInterface().ResetIdleTimer();
    if (!m_strCardInput.empty() || !vqClassShowCards::IsCardText(text))
        return false;
    m_strLastCard = text;
    m_strCardInput = text;
    m_nCardInputMs = vq_now_milliseconds();
    const bool busy = m_cards.HasPending() || m_bRequestInFlight;
    m_cards.AddPending(text);
    if (m_cards.FindResolved(text) || busy)
        ProcessCard();
    else
        SendNextCardQuery();
    return true;
}

void vqClassShowObject::ProcessCard() {
    const std::string text = m_strCardInput;
    m_strCardInput.clear();
    m_nCardInputMs = 0;
    if (text.empty())
        return;
    vqClassShowCard* card = m_cards.FindResolved(text);
    if (!m_bCardRouting) {
        if (card)
            OpenHomeForSignedInUser(card->userId);
        return;
    }
    vqJson event;
    if (card && card->userInfo) {
        std::unique_ptr<vqJson> copy(card->userInfo->clone());
        event.moveNodesFrom(nullptr, copy.get());
        RememberCardUser(card->userInfo.get());
    }
    event.setStdString("cardno", std::to_string(static_cast<unsigned>(m_nCardVendor)) + "_" + text);
    event.setInt("vendorid", m_nVendorId);
    event.setInt("deviceid", m_nDeviceId);
    event.setStdString("serial", m_strDeviceSerial);
    GetWebViewServices().SendEventToTopPage("onDivavuScanCard", &event);
}

void vqClassShowObject::RememberCardUser(vqJson* user) {
    const char* phone = user->getString("phone_no", "");
    RememberCardUser(user->getInt("user_id", 0), phone ? phone : "");
}

void vqClassShowObject::RememberCardUser(int userId, const std::string& phone) {
    if (userId <= 0)
        return;
    m_nLastCardUser = userId;
    m_strLastCardPhone = phone;
    m_tLastCardUser = vq_now();
}

void vqClassShowObject::ForgetCardUser() {
    m_nLastCardUser = 0;
    m_strLastCardPhone.clear();
    m_tLastCardUser = 0;
}

void vqClassShowObject::OpenHomeForSignedInUser(int userId) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || userId <= 0 || user->m_nUserID != userId)
        return;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqClassShowObject::OpenBoardHomeOnce), this);
    OpenBoardHome();
}

void* vqClassShowObject::StartRequest() {
    m_bRequestInFlight = true;
    m_tLastRequest = vq_now();
    return reinterpret_cast<void*>(++m_nRequestSerial);
}

bool vqClassShowObject::EndRequest(void* userData) {
    if (!m_bRequestInFlight || reinterpret_cast<intptr_t>(userData) != m_nRequestSerial)
        return false;
    m_bRequestInFlight = false;
    m_tLastRequest = vq_now();
    return true;
}

bool vqClassShowObject::SendNextCardQuery() {
    if (m_bRequestInFlight)
        return true;
    if (!m_cards.HasPending())
        return false;
    m_strQueryCard = m_cards.NextPending();
    vqJson body;
    body.setInt("vendorid", m_nCardVendor);
    body.setStdString("cardid", m_strQueryCard);
    body.setInt("version", m_nSchoolVersion);
    void* serial = StartRequest();
    if (!PostBoardRequest("/classshow/api/queryCardUserInfo", this,
                          httpresponse_selector(vqClassShowObject::OnCardQueryReply), &body, serial,
                          Trace::Hidden)) {
        EndRequest(serial);
        m_cards.MoveBehind(m_strQueryCard);
        return false;
    }
    return true;
}

void vqClassShowObject::OnCardQueryReply(int status, vqHttpResponse* response, void* userData) {
    if (!EndRequest(userData))
        return;
    if (status != 200) {
        m_cards.MoveBehind(m_strQueryCard);
        return;
    }
    vqJson* reply = response ? response->getJson() : nullptr;
    vqJson* user = reply && NormalizeReplyResult(reply) == 0 ? reply->getObject("userinfo", false) : nullptr;
    if (m_cards.Resolve(m_strQueryCard, user) && m_strCardInput == m_strQueryCard)
        m_nCardInputMs = 0;
    g_lastPacing = 0;
}

bool vqClassShowObject::QueueAttendance(const char* card, const char* image, int type) {
    vqClassShowAttendanceRecord record = BoardRecord();
    record.card = card ? card : "";
    // The page names the picture: an outside reference, which may never name a local file.
    record.image = vqClassShowAttendance::PhotoReference(image);
    if (record.image.empty() && image && *image)
        CCLog("board: an attendance picture that names no resource is left out");
    record.checkType = type < 0 ? 100 : type;
    record.time = vq_now();
    if (!m_attendance.Add(std::move(record)))
        CCLog("board: the attendance queue is full, a record is dropped");
    SaveAttendance();
    SendNextAttendance();
    return true;
}

bool vqClassShowObject::SendNextAttendance() {
    if (m_bRequestInFlight)
        return true;
    const vqClassShowAttendanceRecord* record = m_attendance.First();
    if (!record)
        return false;
    vqJson body;
    body.setStdString("cardid", record->card);
    body.setInt("version", record->schoolVersion);
    body.setInt("vendorid", record->vendorId);
    body.setInt("deviceid", record->deviceId);
    body.setStdString("serial", record->deviceSerial);
    body.setInt("checkType", record->checkType);
    body.setStdString("image", record->image);
    body.setInt64("time", record->time);
    m_nQueryRecord = record->serial;
    void* serial = StartRequest();
    if (!PostBoardRequest("/kaoqin/gate/divavuSwipeCard", this,
                          httpresponse_selector(vqClassShowObject::OnAttendanceReply), &body, serial,
                          Trace::Hidden)) {
        EndRequest(serial);
        return false;
    }
    return true;
}

void vqClassShowObject::OnAttendanceReply(int status, vqHttpResponse* response, void* userData) {
    if (!EndRequest(userData) || status != 200)
        return;
    vqJson* reply = response ? response->getJson() : nullptr;
    const int result = reply ? NormalizeReplyResult(reply) : -1;
    if (result != 0)
        CCLog("board: the platform answered %d to an attendance record", result);
    // The record's photo follows on its own, at the next pacing steps.
    std::string image;
    if (m_attendance.Remove(m_nQueryRecord, &image)) {
        m_attendance.AddImage(image);
        SaveAttendance();
    }
    PumpRequests(true);
}

bool vqClassShowObject::IsUploadingPhoto() const {
    return m_pPhotos->IsUploading();
}

void vqClassShowObject::PumpRequests(bool resetOnly) {
    if (resetOnly) {
        g_lastPacing = 0;
        return;
    }
    const int64_t now = vq_now();
    if (now - g_lastPacing < kPacingSeconds)
        return;
    g_lastPacing = now;
    m_pPhotos->Pump();
    if (m_bRequestInFlight && now - m_tLastRequest > kStuckSeconds) {
        CCLog("board: a request did not answer in %d s and is given up", static_cast<int>(kStuckSeconds));
        CancelRequestsOf(this);
        m_bRequestInFlight = false;
        if (!m_strQueryCard.empty())
            m_cards.MoveBehind(m_strQueryCard);
    }
    if (m_bRequestInFlight)
        return;
    const bool attendanceFirst = m_bAttendanceTurn && m_attendance.First();
    m_bAttendanceTurn = !m_bAttendanceTurn;
    if (attendanceFirst ? !SendNextAttendance() && SendNextCardQuery() : !SendNextCardQuery() && SendNextAttendance())
        return;
}

bool vqClassShowObject::EnterVqzo(int userId) {
    if (!m_bCardRouting || userId <= 0 || userId != m_nLastCardUser) {
        CCLog("board: the page may sign in only the user of the card just presented");
        return false;
    }
    vqJson body;
    body.setInt("appid", kHomeAppId);
    body.setInt("userid", userId);
    return PostBoardRequest("/classshow/api/grantUserLoginToken", this,
                            httpresponse_selector(vqClassShowObject::OnGrantLoginReply), &body, nullptr,
                            Trace::Hidden);
}

void vqClassShowObject::OnGrantLoginReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const char* authCode = reply && NormalizeReplyResult(reply) == 0 ? reply->getString("authcode", "") : "";
    if (!authCode || !*authCode || !vqApp::GetLaunchDelegate() || m_strLastCardPhone.empty())
        return;
    const std::string phone = m_strLastCardPhone;
    const std::string code = authCode;
    vqApp::Logout(false, false, false);
    vqApp::ShowLoginScene(true, true, phone.c_str(), code.c_str(), nullptr, false, nullptr);
    ForgetCardUser();
    GetPlatformInterface().ResetIdleTimer();
}
