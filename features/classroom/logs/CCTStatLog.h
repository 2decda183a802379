#pragma once

#include "base/vqFrameBudget.h"
#include "engine/core/CCObject.h"
#include "features/classroom/logs/CCTStatFile.h"
#include "features/classroom/logs/CCTStatLogItem.h"
#include "features/classroom/logs/CCTStatSessionCache.h"
#include "os/SharedLineBlock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class CCTStatClassSession;
class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// Where the statistics log keeps and sends its records; the running program's by default, a test's own.
struct CCTStatLogPlaces {
    // The statistics file and the session cache; empty: none.
    std::string statFile;
    std::string sessionCache;
    os::SharedLineBlock::Names block;
    // The lesson-statistics service ("https://host/api"); empty: nothing is sent.
    std::string baseAddress;
    // The client that reaches the service, and its release; null: nothing is sent.
    std::function<CVQHttpClient*()> createClient;
    std::function<void(CVQHttpClient*)> releaseClient;
    // Milliseconds of a monotonic clock.
    std::function<int64_t()> ticks;
    // Microseconds of a monotonic clock, for the UI thread's share of a frame.
    vqFrameBudget::Clock frameClock = vq_now_microseconds;
    // The signed-in user, 0 without one.
    std::function<int()> userId;

    static CCTStatLogPlaces ForProgram();
};

// The one collector of lesson statistics records of a process. The owner process (the first) stamps the
// records with the current lesson, files each as a line so that unsent records survive a crash, and sends
// them one at a time; every other process passes its records to the owner through the shared block.
class CCTStatLog : public cocos2d::CCObject {
public:
    static constexpr const char* kPageEvent = "__event_tsl_from_js__";
    // A lesson in the cache is taken up again this long after its last save.
    static constexpr int64_t kRestoreSeconds = 300;
    static constexpr int64_t kRestoreSecondsTempOff = 2700;
    static constexpr int64_t kSessionSeconds = 2700;

    // The program's log, made and initialised on the first call.
    static CCTStatLog* GetInstance();

    explicit CCTStatLog(CCTStatLogPlaces places);
    ~CCTStatLog() override;
    // Stops the per-frame work and lets the service's client go; the scheduler then no longer holds the
    // log.
    void Stop();

    // False when the shared block cannot be used: records are then neither filed nor shared.
    bool Init();
    bool IsOwner() const { return m_bOwner; }
    // Takes the record (holding it while it waits).
    void Add(CCTStatLogItem* item);
    // A record described by a class page or by another process.
    void AddFromJson(vqJson* json);
    void BeginSession(int userId, int classId, const std::string& title, vqJson* extend);
    void EndSession();
    // False with nothing queued; otherwise the statistics file is emptied once the queue has drained with
    // no lesson open.
    bool StartUpload();
    void AddContent(const std::string& content, int64_t time);
    void AddVideo(const std::string& fileName);
    void OnItemDone(CCTStatLogItem* item, CCTStatLogItem::Outcome outcome);
    void OnServerTime(int status, vqHttpResponse* response, void* userData);
    void update(float dt) override;

    CCTStatClassSession* Session() const { return m_pSession; }
    const std::deque<CCTStatLogItem*>& Queue() const { return m_queue; }
    bool HasBacklog() const { return m_nBacklogAt < m_backlog.size(); }

private:
    void RequestServerTime();
    void ScheduleUpdate();
    void ListenToPages();
    void Recover();
    void RequeueOldLines(const std::vector<std::string>& lines);
    void FillSessionDefaults(CCTStatLogItem* item);
    // The record's file line, in a buffer kept for the next one.
    const std::string& LineOf(CCTStatLogItem* item);
    void AddPerStudent(CCTStatLogItem* item);
    void HandleSharedLine(const char* text);
    void DrainSharedBlock();
    // Hands the drained lines on until the frame's share of time is used.
    void HandleBacklog(vqFrameBudget* budget);
    std::size_t SaveSessionCache();
    void SendHead();
    void CheckUploadDone();
    void SetSession(CCTStatClassSession* session);

    CCTStatLogPlaces m_places;
    bool m_bInitialised = false;
    bool m_bOwner = false;
    bool m_bBlockOpen = false;
    bool m_bUpdateScheduled = false;
    os::SharedLineBlock m_block;
    CCTStatFile m_file;
    CCTStatSessionCache m_cache;
    CVQHttpClient* m_pClient = nullptr;
    std::deque<CCTStatLogItem*> m_queue;        // retained
    std::string m_line;
    // Lines taken from the shared block, not yet handled: those from m_nBacklogAt on.
    std::string m_backlog;
    std::size_t m_nBacklogAt = 0;
    CCTStatClassSession* m_pSession = nullptr;  // retained
    int64_t m_nRequestTime = 0;
    int64_t m_nLastFlush = 0;
    int64_t m_nLastCacheSave = 0;
    int64_t m_nLastDrain = -1;
    // A send without a usable answer goes again after this many seconds, doubling up to a cap.
    double m_fRetryDelay = 0.1;
    int64_t m_nRetryAt = 0;
    bool m_bInFlight = false;
    bool m_bUploading = false;
};
