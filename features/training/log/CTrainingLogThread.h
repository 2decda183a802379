#pragma once

#include "runtime/CThreadObject.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class vqHttpResponse;

// One queued report of the usage log, with the session it was made in.
struct CTrainingLogInfo {
    int session = 0;
    int user = 0;
    int action = 0;
    int unit = 0;
    int lesson = 0;
    int teacher = 0;
    int extra = 0;
};

// The zone data of one user, sent with every batch of that user.
struct CTrainingLogUserInfo {
    int user = 0;
    int child = 0;
    int classId = 0;
    int school = 0;
    int county = 0;
    int city = 0;
    int province = 0;
};

// The usage log's one worker. CTrainingLogInfos queue with the user and session they were made in; every 5 seconds
// of its clock the worker takes the reports at the queue's front that belong to one user and session and
// hands the batch to the UI thread, which posts it to "/around/stat" in that session only. A user's zone
// data (child, class, school and area) is looked up once per run before the user's first batch; the
// look-up is sent and answered on the UI thread, from a snapshot the UI thread took when the user first
// reported. Nothing is resent; the worker never touches a node.
class CTrainingLogThread : public CThreadObject {
public:
    static constexpr int kPassMs = 5000;
    static constexpr int kPendingMs = 100;
    // A look-up not answered within the API client's time-out counts as failed.
    static constexpr int kLookUpTimeoutMs = 35000;
    static constexpr size_t kMaxQueued = 1000;
    // How long Shutdown waits for the worker's last pass.
    static constexpr int kShutdownWaitMs = 2000;
    // Worker to UI thread: a batch to post, a zone to look up.
    static constexpr int kPostBatch = 1;
    static constexpr int kLookUp = 2;

    // What the look-up of a user needs, taken on the UI thread.
    struct UserSnapshot {
        int session = 0;
        int user = 0;
        int child = 0;
        int classId = 0;
        int queryZone = 0;
        int county = 0;
        int city = 0;
    };
    // The process's worker, made and started on first use.
    static CTrainingLogThread* GetOrCreate();
    // The worker, or null.
    static CTrainingLogThread* Get();
    // Stops and lets go of the worker (its unsent reports are dropped).
    static void Shutdown();
    // Milliseconds of the clock the passes are timed by; null restores the monotonic clock.
    static void SetClockSource(int64_t (*source)());
    // What the zone look-up of the signed-in user needs: its zone to query, child and class, read on the
    // UI thread, which owns that data.
    static UserSnapshot LookUpUserZone();

    ~CTrainingLogThread() override;

    bool Enqueue(int action, int unitId, int lessonId, int teacherId, int extra);
    void AddUserInfo(const CTrainingLogUserInfo& record);
    // Wakes the worker to look at its clock again.
    void Wake() { WakeThread(); }
    // Passes the worker has finished; for tests that step its clock.
    int GetPassCount() const { return m_passes.load(); }
    bool IsLookUpPending() const { return m_lookUpPending.load(); }
    // The clock time the worker waits for; 0 while it is not waiting.
    int64_t WaitingUntil() const { return m_waitUntil.load(); }

    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;
    void OnZoneInfo(int status, vqHttpResponse* response, void* userData);
    void OnStatReply(int status, vqHttpResponse* response, void* userData);

private:
    CTrainingLogThread();
    // Worker: waits until ms of its clock have passed since it started waiting, or it is told to stop;
    // whilePending also ends the wait once the look-up has been answered.
    void WaitClock(int ms, bool whilePending);
    // Worker: one pass over the queue's front.
    void Pass();
    void ExpireLookUp();
    bool HasCTrainingLogUserInfo(int user) const;
    const UserSnapshot* FindSnapshot(int user) const;
    void SendLookUp(const UserSnapshot& snapshot);
    void SendBatch(const std::string& body, int session);

    // Guarded by the lock.
    std::deque<CTrainingLogInfo> m_queue;
    std::vector<CTrainingLogUserInfo> m_users;
    std::vector<UserSnapshot> m_snapshots;
    bool m_droppedLogged = false;
    int m_pendingUser = 0;
    int64_t m_pendingSince = 0;
    // UI thread only: users whose snapshot was handed over.
    std::vector<int> m_snapshotted;
    std::atomic<bool> m_lookUpPending{false};
    std::atomic<int> m_passes{0};
    std::atomic<int64_t> m_waitUntil{0};
};
