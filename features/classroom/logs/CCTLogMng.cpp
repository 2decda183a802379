#include "features/classroom/logs/CCTLogMng.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogProblem.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CCTServiceReply.h"
#include "features/classroom/logs/CCTStatLog.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "os/CrashHandler.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

constexpr float kFirstDelay = 0.1f;
constexpr float kLongestDelay = 10.0f;
constexpr int64_t kSaveErrorQuietSeconds = 10;
constexpr float kToastSeconds = 4.0f;
constexpr int kUploadFinished = 3;
constexpr int kUploadFailed = 2;
constexpr int kUploadCancelled = 0;

void Toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 0, kToastSeconds, cocos2d::ccc3(255, 255, 255),
                                           cocos2d::ccc3(0, 0, 0));
}

// A class-test answer as option digits: letters move to digits ('A' is '0'); for a true/false question
// 'A' is right ('1') and 'B' wrong ('0').
std::string AnswerDigits(const std::string& text, int itemType) {
    std::string digits = text;
    for (char& c : digits) {
        if (c < 'A' || c > 'Z')
            continue;
        if (itemType == 3 && c == 'A')
            c = '1';
        else if (itemType == 3 && c == 'B')
            c = '0';
        else
            c = static_cast<char>(c - ('A' - '0'));
    }
    return digits;
}

cocos2d::CCScheduler* Scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

CCTLogMngPlaces CCTLogMngPlaces::ForProgram() {
    CCTLogMngPlaces places;
    places.apiClient = [] {
        vqApiSvr* api = vqApp::GetApiSvr();
        return api ? api->GetApiSocket() : nullptr;
    };
    const std::string share = vqApp::GetShareDir();
    places.crashFile = share.empty() ? share : share + (share.back() == '/' ? "" : "/") + "exception.json";
    places.userId = [] {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        return user ? user->m_nUserID : 0;
    };
    places.settingsClassId = [] {
        vqJson* settings = vqApp::GetUserSettings();
        return settings ? settings->getChildInt("classtool", "classid", 0) : 0;
    };
    places.classStudentCount = [](int classId) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
        return zone && zone->MembersLoaded() ? zone->CountMembersOfRole1() : 0;
    };
    places.statLog = [] { return CCTStatLog::GetInstance(); };
    return places;
}

CCTLogMng* CCTLogMng::GetInstance() {
    static CCTLogMng* instance = [] {
        CCTLogMngPlaces places = CCTLogMngPlaces::ForProgram();
        auto* manager = new CCTLogMng(places);
        // A crash from here on leaves the record the next start reports.
        std::string error;
        if (!places.crashFile.empty() && !os::CrashHandler::setRecordPath(places.crashFile, &error))
            cocos2d::CCLog("CCTLogMng crash records are off: %s", error.c_str());
        return manager;
    }();
    return instance;
}

CCTLogMng::CCTLogMng(CCTLogMngPlaces places) : m_places(std::move(places)) {
    LoadCrashFile();
    if (m_places.statLog)
        m_places.statLog();
}

CCTLogMng::~CCTLogMng() {
    Stop();
    for (CCTLogBase* record : m_queue)
        record->release();
}

void CCTLogMng::Stop() {
    Scheduler()->unscheduleSelector(schedule_selector(CCTLogMng::SendNext), this);
    DropBatch();
    if (CVQHttpClient* client = m_places.apiClient ? m_places.apiClient() : nullptr)
        client->CancelRequestsOf(this);
    if (m_pSending != nullptr) {
        PutBack(m_pSending);
        m_pSending = nullptr;
    }
    m_bBusy = false;
}

void CCTLogMng::LoadCrashFile() {
    if (m_places.crashFile.empty())
        return;
    std::unique_ptr<vqJson> crash(new vqJson());
    if (!crash->loadFromFile(m_places.crashFile.c_str()))
        return;
    vq_remove(m_places.crashFile.c_str());
    const int64_t time = crash->getInt64("time", 0);
    if (time == 0)
        return;
    CCTLogException* record = CCTLogException::create();
    record->inTime = time;
    record->code = static_cast<uint32_t>(crash->getInt64("code", 0));
    record->eip = static_cast<uint32_t>(crash->getInt64("eip", 0));
    record->esp = static_cast<uint32_t>(crash->getInt64("esp", 0));
    record->stack = crash->getString("stack", "");
    Enqueue(record);
}

void CCTLogMng::Stamp(CCTLogBase* record, int64_t time, int classId) {
    record->userId = m_places.userId ? m_places.userId() : 0;
    record->inTime = time != 0 ? time : vq_now();
    if (classId == 0 && record->userId != 0 && m_places.settingsClassId)
        classId = m_places.settingsClassId();
    record->classId = classId;
}

void CCTLogMng::Enqueue(CCTLogBase* record) {
    record->retain();
    m_queue.push_back(record);
    ScheduleSend();
}

void CCTLogMng::ScheduleSend() {
    Scheduler()->scheduleSelector(schedule_selector(CCTLogMng::SendNext), this, m_fDelay, 0, 0, false);
}

CCTLogCopyScreen* CCTLogMng::AddCopyScreenLog(int64_t time, const char* imagePath, int width, int height) {
    const int classId = m_places.settingsClassId ? m_places.settingsClassId() : 0;
    if (classId == 0) {
        Toast("@ct_log_notclass");
        return nullptr;
    }
    CCTLogCopyScreen* record = CCTLogCopyScreen::create();
    Stamp(record, time, classId);
    record->imagePath = imagePath ? imagePath : "";
    record->imageWidth = width;
    record->imageHeight = height;
    Enqueue(record);
    return record;
}

CCTLogShake* CCTLogMng::AddShakeLog(int64_t time, int classId, const std::vector<int>& studentIds) {
    CCTLogShake* record = CCTLogShake::create();
    Stamp(record, time, classId);
    record->studentIds = studentIds;
    Enqueue(record);
    return record;
}

CCTLogRush* CCTLogMng::AddRushLog(int64_t time, int classId, int studentId) {
    CCTLogRush* record = CCTLogRush::create();
    Stamp(record, time, classId);
    record->studentId = studentId;
    Enqueue(record);
    return record;
}

CCTLogRedFlower* CCTLogMng::AddRedFlowerLog(int64_t time, int classId, int count, const char* reason,
                                            const std::vector<int>& studentIds) {
    CCTLogRedFlower* record = CCTLogRedFlower::create();
    Stamp(record, time, classId);
    record->count = count;
    record->reason = reason ? reason : "";
    record->studentIds = studentIds;
    Enqueue(record);
    if (CCTStatLog* statLog = m_places.statLog ? m_places.statLog() : nullptr) {
        CCTStatLogFlower* flowers = CCTStatLogFlower::create();
        flowers->SetFlower(record);
        flowers->resultNum = count;
        statLog->Add(flowers);
    }
    return record;
}

CCTLogProblem* CCTLogMng::AddProblemLog(int64_t time, int classId, CHWItemInfo* item,
                                        const std::vector<Answer>& answers) {
    if (item == nullptr || item->loggedByUserId != 0)
        return nullptr;
    CCTLogProblem* record = CCTLogProblem::create();
    Stamp(record, time, classId);
    item->loggedByUserId = record->userId;
    record->total = m_places.classStudentCount ? m_places.classStudentCount(record->classId) : 0;
    record->SetItemInfo(item);
    for (const Answer& given : answers) {
        CCTLogAnswer* answer = CCTLogAnswer::create();
        answer->uid = given.studentId;
        answer->s = given.seconds;
        answer->answerText = item->HasOptionDigits() ? AnswerDigits(given.text, item->item_type) : given.text;
        answer->r = answer->answerText == item->correct_answer;
        record->AddAnswer(answer);
    }
    Enqueue(record);
    return record;
}

CCTLogAction* CCTLogMng::AddActionLog(int64_t time, int classId, int type, int proxyUserId,
                                      const char* text) {
    CCTLogAction* record = CCTLogAction::create();
    Stamp(record, time, classId);
    record->type = type;
    record->proxyUserId = proxyUserId;
    record->p = text ? text : "";
    Enqueue(record);
    return record;
}

void CCTLogMng::SendNext(float /*dt*/) {
    if (m_bBusy)
        return;
    if (m_queue.empty()) {
        Scheduler()->unscheduleSelector(schedule_selector(CCTLogMng::SendNext), this);
        return;
    }
    m_pSending = m_queue.front();
    m_queue.pop_front();
    m_bBusy = true;
    m_pBatch = new CUploadFiles(m_places.apiClient);
    m_pSending->AddUploadFiles(m_pBatch);
    if (!m_pBatch->Tasks().empty()) {
        m_pBatch->SetWaitingBox(this, uploadbox_selector(CCTLogMng::OnUploadEvent), m_pSending, false);
        m_pBatch->StartAll();
        return;
    }
    DropBatch();
    PostLog(m_pSending);
}

void CCTLogMng::DropBatch() {
    if (m_pBatch == nullptr)
        return;
    m_pBatch->CancelAll();
    // The batch may be telling of its end right now: it goes once its call is over.
    m_pBatch->autorelease();
    m_pBatch = nullptr;
}

void CCTLogMng::PostLog(CCTLogBase* record) {
    std::string title;
    CVQHttpClient* client = m_places.apiClient ? m_places.apiClient() : nullptr;
    if (!record->WriteKindText(&title)) {
        cocos2d::CCLog("CCTLogMng a record of tag %d wrote nothing and was dropped", record->tag);
        m_pSending = nullptr;
        m_bBusy = false;
        record->release();
        if (!m_queue.empty())
            ScheduleSend();
        return;
    }
    vqHttpParams form;
    form.add("title", title.c_str());
    form.addInt("user_id", record->userId);
    form.addInt("tag", record->tag);
    form.addInt("type", record->type);
    if (record->proxyUserId != 0)
        form.addInt("proxy_user_id", record->proxyUserId);
    form.addInt("cls", record->classId);
    form.add("content", "empty");
    if (client == nullptr || !client->PostForm(kPostPath, this, httpresponse_selector(CCTLogMng::OnPostReply),
                                               record, true, &form)) {
        // No client for now: as a failed post, tried again later.
        OnPostReply(0, nullptr, record);
    }
}

void CCTLogMng::PutBack(CCTLogBase* record) {
    m_queue.push_front(record);
}

void CCTLogMng::GrowDelay() {
    m_fDelay = std::min(m_fDelay * 2, kLongestDelay);
}

void CCTLogMng::OnUploadEvent(int code, void* userData) {
    auto* record = static_cast<CCTLogBase*>(userData);
    if (record != m_pSending)
        return;
    if (code == kUploadFinished) {
        DropBatch();
        PostLog(record);
    } else if (code == kUploadFailed) {
        DropBatch();
        GrowDelay();
        PutBack(record);
        m_pSending = nullptr;
        m_bBusy = false;
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
        ScheduleSend();
    } else if (code == kUploadCancelled) {
        DropBatch();
        m_pSending = nullptr;
        m_bBusy = false;
        record->release();
    }
}

void CCTLogMng::OnPostReply(int status, vqHttpResponse* response, void* userData) {
    auto* record = static_cast<CCTLogBase*>(userData);
    if (record != m_pSending)
        return;
    m_pSending = nullptr;
    const CCTReplyOutcome outcome = ReadServiceReply(status, response);
    if (outcome == CCTReplyOutcome::Accepted) {
        m_fDelay = kFirstDelay;
        m_pRefused = nullptr;
        m_nRefusals = 0;
        std::string message;
        record->GetSuccessMsg(&message);
        if (!message.empty())
            Toast(message.c_str());
        CGlobalEvent::Fire(kNewsEvent, reinterpret_cast<void*>(static_cast<intptr_t>(kNewsKindLog)), record);
        record->release();
    } else {
        GrowDelay();
        const int64_t now = vq_now();
        if (now > m_nLastFailure + kSaveErrorQuietSeconds && record->showSaveError)
            Toast("@ct_log_saveerr");
        m_nLastFailure = now;
        if (outcome == CCTReplyOutcome::Refused) {
            m_nRefusals = m_pRefused == record ? m_nRefusals + 1 : 1;
            m_pRefused = record;
        }
        if (outcome == CCTReplyOutcome::Refused && m_nRefusals >= kRefusalsBeforeDrop) {
            // A record the service never takes must not hold back every later one.
            const std::string answer(response && response->getBody() ? response->getBody() : "");
            cocos2d::CCLog("CCTLogMng dropped a record of tag %d the service refused %d times: %.200s",
                           record->tag, m_nRefusals, answer.c_str());
            m_pRefused = nullptr;
            m_nRefusals = 0;
            record->release();
        } else {
            PutBack(record);
        }
    }
    m_bBusy = false;
    if (!m_queue.empty())
        ScheduleSend();
}
