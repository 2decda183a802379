#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CUploadLogBase;
class CUploadLogMng;
class CVQHttpClient;

// The watch-progress records of the running program: the manager that keeps and sends them starts with
// the first login and sends the signed-in user's records until the logout. UI thread.
class vqWatchProgress {
public:
    // folder: where "UploadLog.json" is kept (called when the manager starts); apiClient: the API server's
    // request client; clock: seconds.
    vqWatchProgress(std::function<std::string()> folder, std::function<CVQHttpClient*()> apiClient,
                    std::function<int64_t()> clock);
    ~vqWatchProgress();
    vqWatchProgress(const vqWatchProgress&) = delete;
    vqWatchProgress& operator=(const vqWatchProgress&) = delete;

    // A user signed in (or 0: signed out).
    void SetSignedInUser(int userId);
    // Takes over the caller's reference; false without a record.
    bool Queue(CUploadLogBase* record);
    // Parts of a video the user watched (userId 0: the signed-in user); false for an empty video id or
    // without a user.
    bool ReportWatchVideo(const std::string& videoId, const std::string& progress, int viewIncrement,
                          bool sendNow, int lastProgress, int userId);
    CUploadLogMng* GetManager() { return m_pManager; }

private:
    // Creates and starts the manager once; false when it cannot run.
    bool EnsureManager();

    std::function<std::string()> m_folder;
    std::function<CVQHttpClient*()> m_apiClient;
    std::function<int64_t()> m_clock;
    CUploadLogMng* m_pManager = nullptr;  // retained
    int m_nUserId = 0;
};
