#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

class CDownloadTask;

// A batch of files fetched into one folder, at most ten at a time. Events on the batch: kStarted,
// kProgress (p1 = percent of files finished), kTaskFailed (p1 = the task; a listener that handles it
// ends the whole batch) and kAllDone.
class CDownloadFiles : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kStarted = 1000, kProgress = 1001, kTaskFailed = 1002, kAllDone = 1004 };
    static constexpr int kMaxRunning = 10;

    static CDownloadFiles* create();
    ~CDownloadFiles() override;

    // name (may be null) is the file's name in the folder, reduced to its base name; false when nothing of
    // it is left. A pending file with the same URL is kept once.
    bool AddFile(const char* url, const char* name);
    bool AddFileUtf8Name(const char* url, const char* utf8Name);
    bool SetFolder(const char* folder);
    bool Start();
    // Cancels every task and empties the batch.
    bool Clear();

    int GetFinished() const { return m_nFinished; }
    int GetRunningCount() const { return static_cast<int>(m_running.size()); }
    int GetPendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    bool OnTaskEvent(int id, void* p1, void* p2, void* userData);
    void StartPending();
    void TaskEnded(CDownloadTask* task);

    std::string m_strFolder;
    std::vector<CDownloadTask*> m_pending;  // retained
    std::vector<CDownloadTask*> m_running;  // retained
    int m_nFinished = 0;
    bool m_bStarting = false;
};
