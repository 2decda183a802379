#pragma once

#include "runtime/CBackgroundTask.h"
#include "runtime/CDownloadResourceFileInfo.h"

#include <memory>
#include <string>

// One file, given by a URL or resource reference, to be present at a local path. Start checks the disk,
// submits a download job, turns the cache's reports into states and progress, and retries a failed
// transfer three times (each try resumes the partial file); an archived file ends as not available yet.
class CDownloadTask : public CBackgroundTask {
public:
    CDownloadTask();
    ~CDownloadTask() override;

    static CDownloadTask* create();
    // Lets go of a task its owner retained: no more reports, cancelled, released, the pointer cleared.
    static void Drop(CDownloadTask*& task);

    virtual bool Init(const char* url);
    virtual CDownloadResourceFileInfo* NewResourceInfo();
    virtual bool ResetResourceInfo();
    // The job's reports, on the UI thread.
    virtual void OnTransferProgress(int code, void* info);

    bool Cancel() override;
    bool Run() override;
    bool Prepare() override;
    void SetKeepData(bool keep) override { m_bKeepData = keep; }
    bool GetKeepData() override { return m_bKeepData; }
    void OnBodyData(const char* data, int length) override;
    void OnHeaderData(const char* data, int length) override;
    const char* GetData(int* outLength) override;

    // The downloaded file (features open it through this).
    std::string GetLocalPath();
    const std::string& GetReference() const { return m_strResource.empty() ? m_strUrl : m_strResource; }
    const std::string& GetUrl() const { return m_strUrl; }
    int64_t GetTotalLength() const { return m_nTotalLength; }
    int GetJobId() const { return m_nJobId; }

    // The resource text decides the local file name; the folder is its cache folder; an explicit local
    // path wins over both. A resource text that locates nowhere fails the task.
    void SetResourceText(const std::string& text) { m_strResource = text; }
    void SetFolder(const std::string& folder) { m_strFolder = folder; }
    void SetLocalPath(const std::string& path) { m_strLocalPath = path; }
    // A file already at the local path is fetched again; it is replaced only once the new one is whole.
    void SetReplaceLocal(bool replace) { m_bReplaceLocal = replace; }

protected:
    // The cached copy's path of a reference at full size; empty when it has none.
    static std::string LocalPathOf(const std::string& reference, const std::string& folder);
    // Where the request record asks the file to land: empty unless a resource text or local path is set.
    std::string RequestPath();
    void DropJob();

    std::string m_strRequestedUrl;
    std::string m_strUrl;
    std::string m_strResource;
    std::string m_strFolder;
    std::string m_strLocalPath;
    int64_t m_nTotalLength = 0;
    int64_t m_nBestDone = 0;  // the most bytes any try of this run had
    int m_nJobId = 0;
    std::unique_ptr<CDownloadResourceFileInfo> m_pInfo;
    std::string m_keptData;
    bool m_bKeepData = false;
    bool m_bReplaceLocal = false;
};
