#include "features/training/log/CTrainingLogThread.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <memory>

namespace {

constexpr int kRelModeChild = 201;
constexpr int kClassForm = 201;
constexpr int kParentsForm = 302;

CTrainingLogThread* gThread = nullptr;
// Set by tests on the UI thread while the worker reads it.
std::atomic<int64_t (*)()> gClock{nullptr};

int64_t NowMs() {
    if (int64_t (*clock)() = gClock.load())
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A batch's body on its way to the UI thread, with the session it belongs to.
struct BatchMessage : CThreadObject::Disposable {
    std::string body;
    int session = 0;
};
struct LookUpMessage : CThreadObject::Disposable {
    CTrainingLogThread::UserSnapshot snapshot;
};

void AddSet(vqJson* body, const char* key, int value) {
    if (value != 0)
        body->setInt(key, value);
}

}  // namespace

CTrainingLogThread* CTrainingLogThread::Get() {
    return gThread;
}

CTrainingLogThread* CTrainingLogThread::GetOrCreate() {
    if (!gThread) {
        gThread = new CTrainingLogThread();
        // This file keeps the creator's reference; StopAllWorkers ends the worker at shut-down.
        if (!gThread->Start(false)) {
            gThread->release();
            gThread = nullptr;
        }
    }
    return gThread;
}

void CTrainingLogThread::Shutdown() {
    CTrainingLogThread* thread = gThread;
    gThread = nullptr;
    if (!thread)
        return;
    // A stop request wakes the worker at once; its last pass ends before the worker goes, and no reply to
    // its requests reaches it afterwards.
    thread->StopAndWait(kShutdownWaitMs);
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(thread);
    thread->release();
}

void CTrainingLogThread::SetClockSource(int64_t (*source)()) {
    gClock.store(source);
}

CTrainingLogThread::CTrainingLogThread() = default;

CTrainingLogThread::~CTrainingLogThread() {
    JoinThread();
    if (gThread == this)
        gThread = nullptr;
}

CTrainingLogThread::UserSnapshot CTrainingLogThread::LookUpUserZone() {
    UserSnapshot snapshot;
    snapshot.session = vqApp::GetSessionCounter();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    snapshot.user = user ? user->m_nUserID : 0;
    if (!user)
        return snapshot;
    vqSessionDataServices& data = GetSessionDataServices();
    for (const CFriendUserInfo* child : data.GetFriendList())
        if (child && child->m_nRelMode == kRelModeChild && child->m_nClassId != 0) {
            snapshot.classId = child->m_nClassId;
            snapshot.child = child->m_nUserId;
            const CGroupInfo* parents = data.FindSubZoneByParent(child->m_nClassId);
            snapshot.queryZone = parents && parents->m_nModeForm == kParentsForm ? parents->m_nZoneId : 0;
            return snapshot;
        }
    if (user->m_nUserType == 1) {
        snapshot.child = snapshot.user;
        for (const CGroupInfo* zone : data.GetZoneList())
            if (zone && zone->m_nModeForm == kClassForm) {
                snapshot.classId = zone->m_nZoneId;
                snapshot.queryZone = zone->m_nParentZoneId;
                break;
            }
    } else if (user->m_nUserType != 2) {
        if (const CSchoolInfo* school = data.GetSchoolRecord()) {
            snapshot.queryZone = school->m_nZoneId;
            if (const CAreaInfo* area = data.GetAreaByLevels(school->m_nProvince, school->m_nCity,
                                                             school->m_nCounty)) {
                snapshot.city = area->GetCityId();
                snapshot.county = area->GetCountyId();
            }
        }
    }
    return snapshot;
}

bool CTrainingLogThread::Enqueue(int action, int unitId, int lessonId, int teacherId, int extra) {
    CTrainingLogInfo report;
    report.session = vqApp::GetSessionCounter();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    report.user = user ? user->m_nUserID : 0;
    report.action = action;
    report.unit = unitId;
    report.lesson = lessonId;
    report.teacher = teacherId;
    report.extra = extra;
    // The snapshot is taken once per user, on this thread, which owns the data it reads.
    const bool first = std::find(m_snapshotted.begin(), m_snapshotted.end(), report.user) == m_snapshotted.end();
    UserSnapshot snapshot;
    if (first) {
        m_snapshotted.push_back(report.user);
        snapshot = LookUpUserZone();
        snapshot.user = report.user;
    }
    bool dropped = false;
    {
        CAutoLock lock(*this);
        if (first)
            m_snapshots.push_back(snapshot);
        if (m_queue.size() >= kMaxQueued) {
            m_queue.pop_front();
            dropped = !m_droppedLogged;
            m_droppedLogged = true;
        }
        m_queue.push_back(report);
    }
    if (dropped)
        std::fprintf(stderr, "training log: the queue is full; the oldest reports are dropped\n");
    return true;
}

void CTrainingLogThread::AddUserInfo(const CTrainingLogUserInfo& record) {
    CAutoLock lock(*this);
    if (!HasCTrainingLogUserInfo(record.user))
        m_users.push_back(record);
    if (m_pendingUser == record.user && m_lookUpPending) {
        m_lookUpPending = false;
        WakeThread();
    }
}

bool CTrainingLogThread::HasCTrainingLogUserInfo(int user) const {
    return std::any_of(m_users.begin(), m_users.end(), [user](const CTrainingLogUserInfo& r) { return r.user == user; });
}

const CTrainingLogThread::UserSnapshot* CTrainingLogThread::FindSnapshot(int user) const {
    for (const UserSnapshot& snapshot : m_snapshots)
        if (snapshot.user == user)
            return &snapshot;
    return nullptr;
}

void CTrainingLogThread::WaitClock(int ms, bool whilePending) {
    const int64_t until = NowMs() + ms;
    if (!whilePending)
        m_waitUntil = until;
    for (int64_t left = ms; left > 0 && !IsStopRequested() && (!whilePending || m_lookUpPending);
         left = until - NowMs())
        WaitForWork(static_cast<int>(std::min<int64_t>(left, kPassMs)));
    m_waitUntil = 0;
}

void CTrainingLogThread::Run() {
    m_lookUpPending = false;
    while (!IsStopRequested()) {
        if (m_lookUpPending) {
            WaitClock(kPendingMs, true);
            ExpireLookUp();
            continue;
        }
        WaitClock(kPassMs, false);
        if (!IsStopRequested())
            Pass();
        ++m_passes;
    }
}

void CTrainingLogThread::ExpireLookUp() {
    CAutoLock lock(*this);
    if (!m_lookUpPending || NowMs() - m_pendingSince < kLookUpTimeoutMs)
        return;
    // Never answered: the user is recorded as a failed look-up records it.
    const UserSnapshot* snapshot = FindSnapshot(m_pendingUser);
    CTrainingLogUserInfo record;
    record.user = m_pendingUser;
    record.child = snapshot ? snapshot->child : 0;
    record.classId = snapshot ? snapshot->classId : 0;
    m_users.push_back(record);
    m_lookUpPending = false;
}

void CTrainingLogThread::Pass() {
    std::vector<CTrainingLogInfo> batch;
    CTrainingLogUserInfo user;
    std::unique_ptr<LookUpMessage> lookUp;
    {
        CAutoLock lock(*this);
        if (m_queue.empty())
            return;
        const CTrainingLogInfo first = m_queue.front();
        auto known = std::find_if(m_users.begin(), m_users.end(),
                                  [&](const CTrainingLogUserInfo& record) { return record.user == first.user; });
        if (known == m_users.end()) {
            const UserSnapshot* snapshot = FindSnapshot(first.user);
            UserSnapshot taken = snapshot ? *snapshot : UserSnapshot{first.session, first.user};
            if (taken.queryZone == 0) {
                m_users.push_back({taken.user, taken.child, taken.classId, 0, taken.county, taken.city, 0});
                return;
            }
            m_pendingUser = first.user;
            m_pendingSince = NowMs();
            m_lookUpPending = true;
            lookUp = std::make_unique<LookUpMessage>();
            lookUp->snapshot = taken;
        } else {
            user = *known;
            while (!m_queue.empty() && m_queue.front().user == first.user &&
                   m_queue.front().session == first.session) {
                batch.push_back(m_queue.front());
                m_queue.pop_front();
            }
        }
    }
    if (lookUp) {
        PostResult(kLookUp, lookUp.release(), nullptr, kDeleteData);
        return;
    }
    vqJson body;
    AddSet(&body, "user", user.user);
    AddSet(&body, "child", user.child);
    AddSet(&body, "class", user.classId);
    AddSet(&body, "school", user.school);
    AddSet(&body, "county", user.county);
    AddSet(&body, "city", user.city);
    AddSet(&body, "province", user.province);
    body.setEmptyArray("list");
    vqJsonNode* list = body.findNode("list", false);
    for (const CTrainingLogInfo& report : batch) {
        auto* row = new vqJsonNode();
        for (int value : {1, report.action, 1, report.unit, report.lesson, report.teacher, report.extra}) {
            auto* number = new vqJsonNode();
            number->setInt(value);
            row->appendNode(number);
        }
        list->appendNode(row);
    }
    auto message = std::make_unique<BatchMessage>();
    body.toString(&message->body);
    message->session = batch.front().session;
    PostResult(kPostBatch, message.release(), nullptr, kDeleteData);
}

bool CTrainingLogThread::OnEvent(int id, void* p1, void*) {
    if (id == kPostBatch) {
        const auto* message = static_cast<const BatchMessage*>(static_cast<Disposable*>(p1));
        SendBatch(message->body, message->session);
        return true;
    }
    if (id == kLookUp) {
        SendLookUp(static_cast<const LookUpMessage*>(static_cast<Disposable*>(p1))->snapshot);
        return true;
    }
    return false;
}

void CTrainingLogThread::SendBatch(const std::string& text, int session) {
    // A batch of a session that has ended is dropped, never sent in another.
    CVQHttpClient* client = vqApp::GetApiClient();
    vqJson body;
    if (session != vqApp::GetSessionCounter() || !client || !body.parse(text.c_str()))
        return;
    client->RequestJsonBody("/around/stat", this, httpresponse_selector(CTrainingLogThread::OnStatReply), nullptr,
                            true, &body);
}

void CTrainingLogThread::OnStatReply(int status, vqHttpResponse* response, void*) {
    // Nothing is resent: the result is read and the batch is done with.
    CheckHttpResult(status, response, 0, nullptr, nullptr, false);
}

void CTrainingLogThread::SendLookUp(const UserSnapshot& snapshot) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = "/rest/zone/fullinfo.ashx?zone_id=" + std::to_string(snapshot.queryZone);
    // A request that cannot be made frees its data through the drop function.
    const bool sent =
        snapshot.session == vqApp::GetSessionCounter() && client &&
        client->RequestOwned(url.c_str(), this, httpresponse_selector(CTrainingLogThread::OnZoneInfo),
                             new UserSnapshot(snapshot), [](void* owned) { delete static_cast<UserSnapshot*>(owned); });
    // Not sent: the user is recorded as after a failed look-up.
    if (!sent)
        AddUserInfo({snapshot.user, snapshot.child, snapshot.classId, 0, 0, 0, 0});
}

void CTrainingLogThread::OnZoneInfo(int status, vqHttpResponse* response, void* userData) {
    std::unique_ptr<UserSnapshot> snapshot(static_cast<UserSnapshot*>(userData));
    CTrainingLogUserInfo record{snapshot->user, snapshot->child, snapshot->classId, 0, 0, 0, 0};
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        auto* zone = new CGroupInfo();
        zone->autorelease();
        zone->ParseJson(data, 0);
        record.school = zone->m_nZoneId;
        record.province = zone->m_nProvince;
        record.city = zone->m_nCity;
        record.county = zone->m_nCounty;
    }
    AddUserInfo(record);
}
