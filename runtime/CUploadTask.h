#pragma once

#include "runtime/CBackgroundTask.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// One local file to be stored in the object store by the upload cache. Run submits an upload job; the
// cache's reports become states and progress; a failed upload is tried once more.
class CUploadTask : public CBackgroundTask {
public:
    enum UploadType { kPlainFile = 0, kPicture = 1, kVideo = 2 };
    // Codes of the cache's reports.
    enum Result { kResultFailed = 0, kResultStored = 1, kResultProgress = 2, kResultExiting = 4 };
    static constexpr int kPriority = 100;
    static constexpr int kCompressedPriority = 200;

    CUploadTask();
    ~CUploadTask() override;

    static CUploadTask* create();

    // path is a resource reference or a local path; false (and failed) when its local file is empty or
    // missing.
    virtual bool Init(const char* path, int appId, int appSubId, const char* remoteText, int extra, int width,
                      int height);
    // The job's reports, on the UI thread.
    virtual void OnUploadResult(int code, void* param);

    bool Run() override;
    bool Cancel() override;
    // An upload always has something to send.
    bool Prepare() override { return true; }
    void SetKeepData(bool keep) override;
    bool GetKeepData() override;
    void OnBodyData(const char* data, int length) override;
    void OnHeaderData(const char* data, int length) override;
    const char* GetData(int* outLength) override;

    const std::string& GetPath() const { return m_strPath; }
    int64_t GetFileSize() const { return m_nFileSize; }
    int GetAppId() const { return m_nAppId; }
    int GetAppSubId() const { return m_nAppSubId; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetJobId() const { return m_nJobId; }
    const std::string& GetRemoteText() const { return m_strRemoteText; }
    int GetExtra() const { return m_nExtra; }

    // Set by the callers before Run.
    int uploadType = kPlainFile;
    int displayWidth = 0;
    int displayHeight = 0;
    float duration = 0;
    // Store the object even when the store has it.
    bool overwrite = false;

    // Upload cache threads, under the background thread's lock.
    void SetReportedProgress(int percent) { m_nReportedProgress.store(percent); }
    void SetCompressed(int64_t size, int width, int height);
    // UI thread, once the job ended.
    bool IsCompressed() const { return m_bCompressed.load(); }
    int GetCompressedWidth() const { return m_nCompressedWidth.load(); }
    int GetCompressedHeight() const { return m_nCompressedHeight.load(); }
    int64_t GetCompressedSize() const { return m_nCompressedSize.load(); }
    int GetPriority() const { return m_nPriority.load(); }

private:
    void DropJob();

    std::string m_strPath;
    std::string m_strRemoteText;
    int64_t m_nFileSize = 0;
    int m_nAppId = 0;
    int m_nAppSubId = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nExtra = 0;
    int m_nJobId = 0;
    std::atomic<int> m_nReportedProgress{0};
    std::atomic<bool> m_bCompressed{false};
    std::atomic<int> m_nCompressedWidth{0};
    std::atomic<int> m_nCompressedHeight{0};
    std::atomic<int64_t> m_nCompressedSize{0};
    std::atomic<int> m_nPriority{kPriority};
    // The cache writes the transfer log from its worker.
    std::mutex m_dataMutex;
    std::string m_keptData;
    bool m_bKeepData = false;
};
