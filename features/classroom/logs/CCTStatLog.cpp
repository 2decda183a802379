/*
 * Queues lesson statistics, files each record as a line and sends the records to a service one at
 * a time, in order. The process that owns the shared block does this work; the others write their
 * records into the block, which the owner drains and handles in update. Add is the way in for new
 * records, and OnItemDone takes the head off the queue once the service has answered. The session
 * cache notes the running lesson and which lines were accepted or refused, so that Recover can
 * queue the unsent lines again at the next start. Init has to run before records are added.
 */
#include "features/classroom/logs/CCTStatLog.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTStatLogClock.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "os/MonotonicClock.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqIds.h"
#include "runtime/vqWebViewServices.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr const char* kServerTimePath = "/Meta/GetServerTime";
constexpr auto kWriterWait = 2000ms;
constexpr auto kDrainWait = 10ms;
constexpr int64_t kFlushMs = 5000;
constexpr int kFlushLines = 10;
constexpr int64_t kCacheSaveMs = 5000;
constexpr int64_t kDrainMs = 1000;
// In seconds. The wait doubles after each try without an answer: 0.1, 0.2, 0.4 and so on to 6.4,
// then 10 at the longest.
constexpr double kFirstRetry = 0.1;
constexpr double kLongestRetry = 10.0;
// The scheduler runs lower priorities first, so the log's update comes early in the frame.
constexpr int kUpdatePriority = -1000;
// The UI thread's share of a frame for the log's work, lines of other processes included.
constexpr int64_t kFrameBudgetMicros = 1000;

// An empty folder gives an empty path instead of a bare file name, and the callers take an empty
// path as having no such file.
std::string InFolder(std::string folder, const char* name) {
    if (folder.empty())
        return folder;
    if (folder.back() != '/')
        folder += '/';
    return folder + name;
}

// 128 random bits as 32 upper-case hexadecimal digits; empty when no random bytes can be had.
std::string MakeLessonId() {
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof(bytes), 0) != static_cast<ssize_t>(sizeof(bytes)))
        return std::string();
    std::string id;
    // Room for two digits and the terminating null that snprintf writes.
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof(digits), "%02X", static_cast<unsigned>(byte));
        id += digits;
    }
    return id;
}

// The scheme and host of a base address, which the client is made for.
std::string HostOf(const std::string& base) {
    size_t scheme = base.find("://");
    // The search starts behind "://", or the slashes of the scheme would be taken for the start of
    // the path. Without a path find returns npos, and substr then keeps the whole address.
    size_t path = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return base.substr(0, path);
}

// A shake line keeps the picks and times it was filed with.
CCTStatLogItem* ReadBackItem(vqJson* json) {
    if (json->getInt("type", 0) != CCTStatLogItem::kShake) {
        CCTStatLogItem* item = CCTStatLogItem::create();
        item->ReadJson(json);
        return item;
    }
    CCTStatLogShake* shake = CCTStatLogShake::create();
    shake->ReadJson(json);
    // Set after ReadJson, so that the filed times stand whatever ReadJson has put there.
    shake->start = json->getInt64("start", 0);
    shake->end = json->getInt64("end", 0);
    return shake;
}

}  // namespace

CCTStatLogPlaces CCTStatLogPlaces::ForProgram() {
    CCTStatLogPlaces places;
    places.statFile = InFolder(GetAppFolderServices().GetUserDataDir(), "cct-stat-log.txt");
    places.sessionCache = InFolder(GetAppFolderServices().GetUserTmpDir(), "ttl_session_cache.txt");
    places.block = os::SharedLineBlock::namesFor("cct-stat-log");
    vqJson* settings = vqApp::GetShareSettings();
    std::string base = settings ? settings->getChildString("setting", "LessonStatServer", "") : "";
    if (!base.empty() && vqApiSvr::DefaultToHttps(&base))
        cocos2d::CCLog("the lesson statistics are sent over plain http");
    // The request paths begin with a slash, so a trailing one here would be doubled.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    places.baseAddress = base;
    // Takes a copy of the address, because the local string is gone by the time the log calls
    // this.
    places.createClient = [base] {
        vqHostPort entry;
        entry.host = HostOf(base);
        CVQHttpClient* client = base.empty() ? nullptr : vqApp::CreateHttpClient(entry, 1);
        if (client != nullptr)
            client->retain();
        return client;
    };
    places.releaseClient = [](CVQHttpClient* client) { vqApp::ReleaseHttpClient(client); };
    places.ticks = [] { return os::MonotonicClock::milliseconds(); };
    places.userId = [] {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        return user ? user->m_nUserID : 0;
    };
    return places;
}

// The initialiser runs once, at the first call, which therefore also carries out Init with its
// file and block work. The instance is not deleted here.
CCTStatLog* CCTStatLog::GetInstance() {
    static CCTStatLog* instance = [] {
        auto* log = new CCTStatLog(CCTStatLogPlaces::ForProgram());
        log->Init();
        return log;
    }();
    return instance;
}

CCTStatLog::CCTStatLog(CCTStatLogPlaces places) : m_places(std::move(places)) {
    // update and SendHead call ticks without a check, so places that come without a clock get the
    // monotonic one.
    if (!m_places.ticks)
        m_places.ticks = [] { return os::MonotonicClock::milliseconds(); };
}

CCTStatLog::~CCTStatLog() {
    // Has to come before the items are released, since Stop walks the queue to cancel the requests
    // made for them.
    Stop();
    for (CCTStatLogItem* item : m_queue)
        item->release();
    SetSession(nullptr);
}

void CCTStatLog::Stop() {
    if (m_bUpdateScheduled)
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    m_bUpdateScheduled = false;
    if (m_pClient == nullptr)
        return;
    // Requests are cancelled for each target, the log itself for the server time and the queued
    // items for their own, before the client is handed back, so that no reply reaches an object
    // that is gone. The items stay queued. A second call finds no client and returns.
    m_pClient->CancelRequestsOf(this);
    for (CCTStatLogItem* item : m_queue)
        m_pClient->CancelRequestsOf(item);
    if (m_places.releaseClient)
        m_places.releaseClient(m_pClient);
    m_pClient = nullptr;
    m_bInFlight = false;
}

bool CCTStatLog::Init() {
    if (m_bInitialised)
        return true;
    m_bInitialised = true;
    RequestServerTime();
    ListenToPages();
    std::string error;
    if (!m_block.open(m_places.block, &error)) {
        cocos2d::CCLog("CCTStatLog::Init the shared block cannot be used: %s", error.c_str());
        return false;
    }
    m_bBlockOpen = true;
    m_bOwner = m_block.isOwner();
    // A process that is not the owner stops here: it opens neither the session cache nor the
    // statistics file and hands its records to the owner.
    if (!m_bOwner)
        return true;
    // Room for a full block, written once now, so that a drain never grows it or faults its pages in
    // within a frame; cleared, it keeps its room.
    m_backlog.assign(os::SharedLineBlock::kUsable, '\0');
    m_backlog.clear();
    if (m_places.sessionCache.empty() || !m_cache.Open(m_places.sessionCache, &error))
        cocos2d::CCLog("%s CreateSessionCache fail! %s", "CCTStatLog::Init", error.c_str());
    // Comes after the cache has been opened, since it begins by loading the cached session.
    Recover();
    return true;
}

void CCTStatLog::RequestServerTime() {
    m_pClient = m_places.createClient ? m_places.createClient() : nullptr;
    if (m_pClient != nullptr && !m_places.baseAddress.empty()) {
        // Noted before the request goes out; OnServerTime needs both ends of the round trip.
        m_nRequestTime = vq_now();
        const std::string url = m_places.baseAddress + kServerTimePath;
        // When the request is under way, update is left unscheduled until OnServerTime, so sending
        // does not begin before the clock offset had its chance to be set.
        if (m_pClient->Request(url.c_str(), this, httpresponse_selector(CCTStatLog::OnServerTime), nullptr))
            return;
    }
    // Without the service's time the records go out on local time.
    ScheduleUpdate();
}

void CCTStatLog::ScheduleUpdate() {
    if (m_bUpdateScheduled)
        return;
    m_bUpdateScheduled = true;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority,
                                                                                   false);
}

void CCTStatLog::ListenToPages() {
    GetWebViewServices().ListenToPageEvent(kPageEvent, [this](int64_t /*browserId*/, vqJson* data) {
        if (data == nullptr)
            return std::string();
        AddFromJson(data);
        return std::string(R"({"result":0})");
    });
}

void CCTStatLog::OnServerTime(int status, vqHttpResponse* response, void* /*userData*/) {
    if (ReadServiceReply(status, response) == CCTReplyOutcome::Accepted) {
        const int64_t service = response->getJson()->getInt64("data", 0);
        // Takes the service's time as read halfway through the round trip: sent at 1000 and
        // answered at 1200 with 5100, the offset is 5100 - 1100 = 4000.
        if (service != 0)
            CCTStatLogClock::SetOffset(service - (m_nRequestTime + vq_now()) / 2);
    }
    // Runs whatever the reply was, or a service without a usable time would keep the records from
    // ever being sent.
    ScheduleUpdate();
}

void CCTStatLog::Recover() {
    std::unique_ptr<vqJson> cached(new vqJson());
    std::vector<std::string> lines;
    CCTStatClassSession* restored = nullptr;
    const std::string text = m_cache.Load();
    if (!text.empty() && cached->parse(text.c_str()) && cached->getArray(nullptr) == nullptr) {
        CCTStatClassSession* session = CCTStatClassSession::create();
        session->ReadJson(cached.get());
        if (session->classId != 0 && session->user != 0) {
            // The tail begins at the offset noted for the last accepted line or, if none was
            // accepted, at the line of the lesson's begin. With neither it is -1 and just the
            // refused lines are read.
            const int64_t tailStart =
                session->unsentOffset >= 0 ? session->unsentOffset : cached->getInt64("__line_offset", -1);
            // Must happen before m_file.Open below, which empties the same file.
            lines = CCTStatFile::ReadUnsent(m_places.statFile, session->failedOffsets, tailStart);
            const int64_t saved = cached->getInt64("__time__", 0);
            const int64_t window =
                cached->getBool("__temp_off__", false) ? kRestoreSecondsTempOff : kRestoreSeconds;
            // The age is counted from the last save, not from the lesson's begin. A lesson that is
            // too old is not resumed, but its unsent lines are still queued.
            if (saved != 0 && vq_now() < saved + window)
                restored = session;
        }
    }
    if (!m_places.statFile.empty() && !m_file.Open(m_places.statFile))
        cocos2d::CCLog("CCTStatLog::Init the statistics file cannot be opened");
    RequeueOldLines(lines);
    if (restored != nullptr) {
        // Everything of the new file comes after the lesson's begin and is unsent until accepted.
        restored->failedOffsets.clear();
        restored->unsentOffset = -1;
        restored->fileOffset = 0;
        SetSession(restored);
    }
    // Replaces the old cache at once: its offsets belong to the file that has just been emptied.
    SaveSessionCache();
}

// Puts the items into the queue directly instead of through Add, which would stamp them with the
// current lesson and make the copies per student a second time; those copies have lines of their
// own in the file.
void CCTStatLog::RequeueOldLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::unique_ptr<vqJson> json(new vqJson());
        // A line without a type reads as -100 and is skipped like one with a negative type.
        if (!json->parse(line.c_str()) || json->getInt("type", -100) < 0)
            continue;
        CCTStatLogItem* item = ReadBackItem(json.get());
        // Filed again, so that a refusal or another crash still keeps it.
        item->fileOffset = m_file.WriteLine(line);
        item->retain();
        m_queue.push_back(item);
    }
}

void CCTStatLog::SetSession(CCTStatClassSession* session) {
    if (session != nullptr)
        session->retain();
    if (m_pSession != nullptr)
        m_pSession->release();
    m_pSession = session;
}

// The returned reference is to a buffer shared by all calls, so it holds until the next LineOf.
// Add uses it up before AddPerStudent leads to further calls.
const std::string& CCTStatLog::LineOf(CCTStatLogItem* item) {
    m_line.clear();
    item->AppendLine(&m_line);
    return m_line;
}

void CCTStatLog::Add(CCTStatLogItem* item) {
    if (item == nullptr)
        return;
    // For the owner this is the queue's reference, released in OnItemDone or the destructor. On
    // the other path it lasts just until the line has been written to the block.
    item->retain();
    if (!m_bOwner) {
        if (m_bBlockOpen && !m_block.write(LineOf(item), kWriterWait))
            cocos2d::CCLog("CCTStatLog a line for the owner was lost");
        item->release();
        return;
    }
    // Before LineOf, so that the filed line carries the same lesson, class and user as the record
    // that is sent.
    FillSessionDefaults(item);
    if (m_file.IsOpen())
        item->fileOffset = m_file.WriteLine(LineOf(item));
    m_queue.push_back(item);
    // After the push, so that the class's record goes out ahead of the copies for its students.
    AddPerStudent(item);
}

void CCTStatLog::FillSessionDefaults(CCTStatLogItem* item) {
    if (m_pSession == nullptr)
        return;
    // The lesson is overwritten in every record added while a session is set, whereas the fields
    // below are filled only where they are still empty or 0.
    item->lesson = m_pSession->lesson;
    if (item->classId == 0)
        item->classId = m_pSession->classId;
    if (item->user == 0)
        item->user = m_pSession->user;
    if (item->action.empty())
        item->action = MakeTimeHexString();
    if (item->resultNum == 0)
        item->resultNum = 1;
}

void CCTStatLog::AddPerStudent(CCTStatLogItem* item) {
    // Each copy comes back here through Add, and this mark ends the recursion. Flowers for 3
    // students thus make 4 records: the original and one for each student.
    if (item->student)
        return;
    std::vector<int> students;
    int copyType = 0;
    if (auto* flower = dynamic_cast<CCTStatLogFlower*>(item); flower && flower->Flower()) {
        students = flower->Flower()->studentIds;
        copyType = CCTStatLogItem::kStudentFlowers;
    } else if (auto* shake = dynamic_cast<CCTStatLogShake*>(item)) {
        students = shake->studentIds;
        copyType = CCTStatLogItem::kStudentShake;
    }
    for (int student : students) {
        CCTStatLogItem* copy = CCTStatLogItem::create();
        copy->CopyFrom(item);
        copy->type = copyType;
        copy->user = student;
        copy->student = true;
        Add(copy);
    }
}

void CCTStatLog::AddFromJson(vqJson* json) {
    const int type = json ? json->getInt("type", 0) : 0;
    if (type == 0)
        return;
    if (!m_bOwner) {
        std::string text;
        json->toString(&text);
        if (m_bBlockOpen)
            m_block.write(text, kWriterWait);
        return;
    }
    switch (type) {
        case CCTStatLogItem::kSessionBegin: {
            // Without a class no lesson begins. The user is the one logged in, not one named by
            // the message.
            const int classId = json->getInt("classid", 0);
            if (classId != 0)
                BeginSession(m_places.userId ? m_places.userId() : 0, classId, json->getString("title", ""),
                             json->getObject("extend", false));
            return;
        }
        case 5:
        case CCTStatLogItem::kStudentAnswer:
        case 19: {
            CCTStatLogAnswer* answer = CCTStatLogAnswer::create(type, json->getInt("subType", 0));
            answer->ReadJson(json);
            Add(answer);
            return;
        }
        case CCTStatLogItem::kFlowers: {
            CCTLogRedFlower* flower = CCTLogRedFlower::create();
            flower->count = json->getInt("num", 0);
            flower->reason = json->getString("reason", "");
            json->getIntVector("studentIds", &flower->studentIds);
            CCTStatLogFlower* item = CCTStatLogFlower::create();
            item->SetFlower(flower);
            // While a lesson runs, a count of 0 does not stay: FillSessionDefaults turns a
            // resultNum of 0 into 1.
            item->resultNum = flower->count;
            Add(item);
            return;
        }
        default: {
            CCTStatLogItem* item = CCTStatLogItem::create();
            item->ReadJson(json);
            Add(item);
            return;
        }
    }
}

// Takes flowers, shakes and videos from other processes; a line of another type or one that does
// not parse is dropped. The text lies inside m_backlog and must not be kept beyond the call.
void CCTStatLog::HandleSharedLine(const char* text) {
    std::unique_ptr<vqJson> json(new vqJson());
    if (!json->parse(text))
        return;
    switch (json->getInt("type", 0)) {
        case CCTStatLogItem::kFlowers: {
            CCTStatLogFlower* flower = CCTStatLogFlower::create();
            flower->ReadJson(json.get());
            Add(flower);
            return;
        }
        case CCTStatLogItem::kShake: {
            CCTStatLogShake* shake = CCTStatLogShake::create();
            shake->ReadJson(json.get());
            Add(shake);
            return;
        }
        case CCTStatLogItem::kVideo:
            // Another process's video record names its file as its content.
            AddVideo(json->getString("filename", json->getString("content", "")));
            return;
        default:
            return;
    }
}

void CCTStatLog::DrainSharedBlock() {
    // The buffer is reset once its last line has been handled; until then the waiting lines and
    // the read position must stay as they are.
    if (!HasBacklog()) {
        m_backlog.clear();
        m_nBacklogAt = 0;
    }
    bool corrupt = false;
    if (m_block.drainText(&m_backlog, kDrainWait, &corrupt) && corrupt)
        cocos2d::CCLog("CCTStatLog the shared block's count was past its size; the block was emptied");
}

void CCTStatLog::HandleBacklog(vqFrameBudget* budget) {
    while (HasBacklog() && budget->Allows()) {
        // For "ab\ncd\n" the first line ends at 2 and the next begins at 3. A last line without a
        // feed ends at the string's own terminator, which leaves the position one past the size.
        const std::size_t feed = m_backlog.find('\n', m_nBacklogAt);
        const std::size_t end = feed == std::string::npos ? m_backlog.size() : feed;
        // Ended in place: the line is read where it lies.
        if (end < m_backlog.size())
            m_backlog[end] = '\0';
        HandleSharedLine(m_backlog.c_str() + m_nBacklogAt);
        m_nBacklogAt = end + 1;
    }
}

void CCTStatLog::BeginSession(int userId, int classId, const std::string& title, vqJson* extend) {
    // A repeated begin for the same user and class leaves the running lesson as it is, with its id
    // and start time.
    if (m_pSession != nullptr && m_pSession->user == userId && m_pSession->classId == classId)
        return;
    EndSession();
    CCTStatClassSession* session = CCTStatClassSession::create();
    session->type = CCTStatLogItem::kSessionBegin;
    session->start = CCTStatLogClock::Now();
    session->end = session->start + kSessionSeconds;
    session->user = userId;
    session->classId = classId;
    if (!title.empty())
        session->title = title;
    if (extend != nullptr)
        session->extend = std::shared_ptr<vqJson>(extend->clone());
    session->lesson = MakeLessonId();
    session->action = MakeTimeHexString();
    // Added while no session is set, so that FillSessionDefaults does not touch it. Add also gives
    // it the file offset that SaveSessionCache stores below.
    Add(session);
    SetSession(session);
    SaveSessionCache();
}

void CCTStatLog::EndSession() {
    if (m_pSession != nullptr) {
        CCTStatLogItem* end = CCTStatLogItem::create();
        // Copied before SetSession, which may free the session. The end record is added after the
        // session has been cleared, so it keeps the copied lesson and values.
        end->CopyFrom(m_pSession);
        end->type = CCTStatLogItem::kSessionEnd;
        end->end = CCTStatLogClock::Now();
        SetSession(nullptr);
        Add(end);
    }
    SaveSessionCache();
    CheckUploadDone();
}

// Without a session the text saved is empty, so the next Recover finds no lesson. "__time__" is
// renewed at each save and tells Recover how old the cache is.
std::size_t CCTStatLog::SaveSessionCache() {
    std::string text;
    if (m_pSession != nullptr) {
        vqJson json;
        m_pSession->WriteJson(&json);
        json.setInt64("__line_offset", m_pSession->fileOffset);
        json.setInt64("__time__", vq_now());
        json.setBool("__temp_off__", false);
        json.toString(&text);
    }
    return m_cache.Save(text);
}

// Sends nothing itself, as update works through the queue anyway; the flag lets CheckUploadDone
// empty the file when all is done. False means that nothing was waiting.
bool CCTStatLog::StartUpload() {
    if (m_queue.empty())
        return false;
    m_bUploading = true;
    return true;
}

void CCTStatLog::AddContent(const std::string& content, int64_t time) {
    CCTStatLogItem* item = CCTStatLogItem::create();
    item->type = 2;
    item->content = content;
    item->start = time;
    item->end = time;
    Add(item);
}

void CCTStatLog::AddVideo(const std::string& fileName) {
    CCTStatLogVideo* video = CCTStatLogVideo::create();
    video->content = fileName;
    video->start = vq_now();
    video->end = video->start;
    Add(video);
}

void CCTStatLog::update(float /*dt*/) {
    // Begun before the frame's other work, so that a flush counts against the share the lines get; at
    // least one line a frame still goes, so that a slow machine gets through.
    vqFrameBudget budget(kFrameBudgetMicros, m_places.frameClock);
    const int64_t now = m_places.ticks();
    SendHead();
    if (m_file.IsDirty() && (now - m_nLastFlush > kFlushMs || m_file.LinesWritten() > kFlushLines)) {
        m_file.Flush();
        m_nLastFlush = now;
    }
    if (m_pSession != nullptr && now - m_nLastCacheSave > kCacheSaveMs) {
        if (std::size_t saved = SaveSessionCache())
            m_cache.Flush(saved);
        m_nLastCacheSave = now;
    }
    if (m_bOwner) {
        // The first update only starts the interval, so the first drain comes more than a second
        // later.
        if (m_nLastDrain < 0) {
            m_nLastDrain = now;
        } else if (now - m_nLastDrain > kDrainMs) {
            DrainSharedBlock();
            m_nLastDrain = now;
            return;  // the lines are handled from the next frame on
        }
        HandleBacklog(&budget);
    }
}

void CCTStatLog::SendHead() {
    // One request at a time, and always for the head, keeps the records in order. During a retry
    // wait the whole queue stands still.
    if (m_bInFlight || m_queue.empty() || m_pClient == nullptr || m_places.baseAddress.empty() ||
        m_places.ticks() < m_nRetryAt)
        return;
    CCTStatLogItem* head = m_queue.front();
    head->Send(m_pClient, m_places.baseAddress,
               [this](CCTStatLogItem* item, CCTStatLogItem::Outcome outcome) { OnItemDone(item, outcome); });
    // Read back from the item: if no request was started, the flag stays false and a later update
    // tries the head again.
    m_bInFlight = head->sendState == CCTStatLogItem::kSending;
}

void CCTStatLog::OnItemDone(CCTStatLogItem* item, CCTStatLogItem::Outcome outcome) {
    m_bInFlight = false;
    // A reply for an item that is no longer the head changes nothing in the queue.
    if (m_queue.empty() || m_queue.front() != item)
        return;
    if (outcome == CCTStatLogItem::Outcome::NoAnswer) {
        // Sent again, in queue order, after a growing wait.
        item->sendState = CCTStatLogItem::kNew;
        m_nRetryAt = m_places.ticks() + static_cast<int64_t>(m_fRetryDelay * 1000);
        m_fRetryDelay = std::min(m_fRetryDelay * 2, kLongestRetry);
        return;
    }
    // A refusal is an answer too: it resets the wait and the item leaves the queue, with its
    // offset remembered so that Recover reads the line again.
    m_fRetryDelay = kFirstRetry;
    m_nRetryAt = 0;
    // An offset of -1 means that the record has no line in the file, so there is nothing to note.
    if (m_pSession != nullptr && item->fileOffset >= 0) {
        if (outcome == CCTStatLogItem::Outcome::Accepted)
            m_pSession->unsentOffset = item->fileOffset;
        else
            m_pSession->failedOffsets.push_back(item->fileOffset);
        SaveSessionCache();
    }
    m_queue.pop_front();
    item->release();
    CheckUploadDone();
}

void CCTStatLog::CheckUploadDone() {
    // The file is emptied only after StartUpload, with the queue empty and no lesson running; the
    // offsets kept in a running session would otherwise point into a file that begins at 0 again.
    if (!m_bUploading || !m_queue.empty() || m_pSession != nullptr)
        return;
    m_bUploading = false;
    m_file.Empty();
}
