#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class CCTLogBase;
class CCTLogCopyScreen;
class CCTLogShake;
class CCTLogRush;
class CCTLogRedFlower;
class CCTLogProblem;
class CCTLogAction;
class CCTStatLog;
class CHWItemInfo;
class CUploadFiles;
class CVQHttpClient;
class vqHttpResponse;

// Where the log manager posts and what it asks of the program; the running program's by default.
struct CCTLogMngPlaces {
    // The API server's client (null: nothing is posted for now).
    std::function<CVQHttpClient*()> apiClient;
    // The crash file an earlier run may have left; empty: none.
    std::string crashFile;
    // The signed-in user, 0 without one.
    std::function<int()> userId;
    // "classid" of "classtool" in the user's settings, 0 without.
    std::function<int()> settingsClassId;
    // Students of the class expected to answer a question (0 when unknown).
    std::function<int(int classId)> classStudentCount;
    // Where red flowers are counted for the lesson statistics; null: nowhere.
    std::function<CCTStatLog*()> statLog;

    static CCTLogMngPlaces ForProgram();
};

// The one sender of classroom log records of a process: fills in who, when and which class, queues the
// record, uploads its attachments, posts it to the class-log service and tries failed posts again after a
// growing delay. A crash file of an earlier run becomes a crash record. UI thread.
class CCTLogMng : public cocos2d::CCObject {
public:
    // One student's answer to a class-test question, as the class test hands it.
    struct Answer {
        int studentId = 0;
        std::string text;
        int seconds = 0;
    };

    static constexpr const char* kPostPath = "/classtools/rest/blog/addtalent.ashx";
    static constexpr int kRefusalsBeforeDrop = 5;
    static constexpr int kNewsEvent = 1068;
    static constexpr int kNewsKindLog = 5;

    static CCTLogMng* GetInstance();

    explicit CCTLogMng(CCTLogMngPlaces places);
    ~CCTLogMng() override;
    // Stops the timer and drops the posts in flight; the scheduler then no longer holds the manager.
    void Stop();

    // Each add returns the queued record (the queue holds it) or null. A time of 0 is now; a class of 0
    // is the class of the settings.
    CCTLogCopyScreen* AddCopyScreenLog(int64_t time, const char* imagePath, int width, int height);
    CCTLogShake* AddShakeLog(int64_t time, int classId, const std::vector<int>& studentIds);
    CCTLogRush* AddRushLog(int64_t time, int classId, int studentId);
    CCTLogRedFlower* AddRedFlowerLog(int64_t time, int classId, int count, const char* reason,
                                     const std::vector<int>& studentIds);
    // Null for a question already logged.
    CCTLogProblem* AddProblemLog(int64_t time, int classId, CHWItemInfo* item,
                                 const std::vector<Answer>& answers);
    CCTLogAction* AddActionLog(int64_t time, int classId, int type, int proxyUserId, const char* text);

    void SendNext(float dt);
    void OnUploadEvent(int code, void* userData);
    void OnPostReply(int status, vqHttpResponse* response, void* userData);

    const std::deque<CCTLogBase*>& Queue() const { return m_queue; }
    float Delay() const { return m_fDelay; }
    bool IsBusy() const { return m_bBusy; }

private:
    void Stamp(CCTLogBase* record, int64_t time, int classId);
    void Enqueue(CCTLogBase* record);
    void ScheduleSend();
    void PostLog(CCTLogBase* record);
    void PutBack(CCTLogBase* record);
    void DropBatch();
    void GrowDelay();
    void LoadCrashFile();

    CCTLogMngPlaces m_places;
    std::deque<CCTLogBase*> m_queue;  // retained
    float m_fDelay = 0.1f;
    bool m_bBusy = false;
    CUploadFiles* m_pBatch = nullptr;
    CCTLogBase* m_pSending = nullptr;  // retained while it is uploaded or posted
    // When a post last failed (Unix seconds): the save-error toast shows at most once in 10 s of failures.
    int64_t m_nLastFailure = 0;
    // Refusals in a row of the record at the head.
    const CCTLogBase* m_pRefused = nullptr;
    int m_nRefusals = 0;
};
